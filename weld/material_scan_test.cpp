#include "weld/material_scan.h"
