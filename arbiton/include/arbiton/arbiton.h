// Everything a checker author includes.
#pragma once

#include "arbiton/check.h"
#include "arbiton/files.h"
#include "arbiton/numbers.h"
#include "arbiton/stream.h"
#include "arbiton/stream_failure.h"
#include "arbiton/text.h"
#include "arbiton/validation.h"
