#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::labour {

// Registers the field-labour windows: the foreman's daily-wage slip and the daily labour time sheet.
void registerLabourForms(session::FormRegistry& registry);

}  // namespace zitra::labour
