// The one header the game may include from the platform.
#pragma once
