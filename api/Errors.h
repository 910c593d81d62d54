// Turning the library's exceptions into the API's failure reasons.
#pragma once
#include "morvel/Types.h"

namespace morvel {

// The reason for the exception being handled; call only inside a catch block. Never
// throws: when even the reason cannot be built, it is a Limit without a message.
Error ErrorOfCurrentException() noexcept;

}  // namespace morvel
