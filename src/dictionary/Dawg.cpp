#include "dictionary/Dawg.h"

namespace Lexiweft {

template class Dawg<bool>;

} // namespace Lexiweft
