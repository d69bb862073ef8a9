#include "MyPalette.h"
