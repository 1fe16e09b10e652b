// Editing lies below format: this include must not be found.
#include "format/swatch.h"
