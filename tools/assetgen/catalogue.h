// Every picture the game loads, with the routine that draws it.
#pragma once

#include "art.h"

struct PictureRecipe {
    const char* fileName;  // core/asset_files.h's name, relative to the game's folder
    Image (*make)();
};

extern const PictureRecipe PICTURE_RECIPES[];
extern const int PICTURE_RECIPE_COUNT;

// The recipe for fileName; stops the program when there is none.
const PictureRecipe& pictureRecipe(const char* fileName);
