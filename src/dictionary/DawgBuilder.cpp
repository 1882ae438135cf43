/*
 * Holds the single compiled copy of the builder for plain word lists.
 */
#include "dictionary/DawgBuilder.h"

namespace Lexiweft {

template class DawgBuilder<bool>;

} // namespace Lexiweft
