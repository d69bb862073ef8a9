#include "NimboArc.h"
