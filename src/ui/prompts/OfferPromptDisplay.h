#pragma once

#include "engine/core/Task.h"

namespace glimmer {

/// Opens the dialog of an offer prompt template with the product it sells, and answers what the dialog answers; false
/// at once for a template that is no offer prompt. The planner of automatic prompts picks the template.
Task<bool> DisplayOfferPrompt(int promptEtid);

} // namespace glimmer
