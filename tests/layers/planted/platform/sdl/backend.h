// A backend header, private to the platform.
#pragma once
