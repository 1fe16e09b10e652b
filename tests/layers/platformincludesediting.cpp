// The platform lies below every command folder: this include must not be found.
#include "editing/undosnapshot.h"
