// One PNG showing every picture, labelled, plus previews of how the game puts them together.
#pragma once

bool writeContactSheet(const char* fileName);
