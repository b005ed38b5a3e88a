#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::reports {

// "Aylık Analizler" and "Genel Analiz Raporları": each analysis of the range on a tab of its own, the
// general one with a bar chart of the months.
void registerAnalysesForms(session::FormRegistry& registry);

}  // namespace zitra::reports
