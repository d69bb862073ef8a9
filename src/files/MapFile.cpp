// Reading and writing the game's map file: TMap::LoadFromFile and friends.
#include "MyClasses.h"
