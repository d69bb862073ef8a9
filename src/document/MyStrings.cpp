#include "MyStrings.h"
