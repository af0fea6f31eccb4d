// A header of the drawing layer.
#pragma once
