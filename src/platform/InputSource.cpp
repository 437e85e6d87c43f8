/*
 * Holds the shared input pointer, null until start-up assigns it.
 */
#include "platform/InputSource.h"

InputSource* input = nullptr;
