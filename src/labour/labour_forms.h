#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::labour {

// Registers the field-labour windows: the foreman's daily-wage slip, the daily labour time sheet, the wage
// cards and their picker.
void registerLabourForms(session::FormRegistry& registry);

}  // namespace zitra::labour
