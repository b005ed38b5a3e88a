#pragma once

#include <QDateTime>
#include <stdexcept>
#include <string>

#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"
#include "documents/family/slip_save.h"
#include "support/bench_context.h"

// What the document benchmarks share: the editor's login and "Kaydet" as the window presses it. Header-only,
// so only the programs that link the document family take it.
namespace zitra::bench {

// The administrator of the benchmark company on the benchmarks' work date.
inline documents::EditorLogin benchEditorLogin() {
    return {benchCompany(), "1", "TL", QDate(2026, 3, 10), "BENCH", "A", "BENCH A.Ş.", 1, 1};
}

// Saves the document as "Kaydet" does at noon of the work date; a refusal fails the benchmark, naming `what`.
inline void saveOrThrow(documents::DocumentEditor& document, session::Prompter& prompter, const char* what) {
    const documents::CommandServices services{
        prompter, QDateTime(QDate(2026, 3, 10), QTime(12, 0)), [](const QString&) { return true; }, {}};
    const documents::CommandResult result = documents::slipSave(document, services);
    if (!result.done())
        throw std::runtime_error(std::string(what) + " was not saved: " + result.message.toStdString());
}

}  // namespace zitra::bench
