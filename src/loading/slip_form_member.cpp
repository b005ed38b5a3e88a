/*
 * Moves the slip between the window's maps and the editor that stores it. toEditor() rebuilds the
 * editor's header, lines, deletions and summary from slip_ before a save or a delete, and
 * fromEditor() copies the stored state back after a successful save. Rows are matched to their
 * loaded versions by SIRA.
 */
#include <QSet>

#include "db/change_counter.h"
#include "loading/slip_form_window.h"

namespace zitra::loading::slip_form {

using documents::DocRow;

void LoadingSlipForm::toEditor() {
    DocRow& header = editor_->header();
    // Keys the header has no column for are skipped, and the change counter keeps the editor's own
    // value instead of the window's copy.
    for (auto it = slip_.header.cbegin(); it != slip_.header.cend(); ++it)
        if (header.has(it.key()) && it.key() != QLatin1String(db::kChangeCounterColumn))
            header.set(it.key(), it.value());
    // The rows as shown, each over the row it was loaded as (columns the window never shows stay).
    QHash<double, DocRow> loaded;
    for (const DocRow& line : editor_->loadedLines()) loaded.insert(line.num(QStringLiteral("SIRA")), line);
    while (!editor_->lines().empty()) editor_->removeLine(0);
    QSet<double> shown;
    for (const SlipRow& values : slip_.rows) {
        const double sira = num(values, QStringLiteral("SIRA"));
        const int row = editor_->appendLine();
        // This reference holds only until the next appendLine(), which may move the vector's
        // elements.
        DocRow& line = editor_->lines()[std::size_t(row)];
        if (const auto found = loaded.constFind(sira); found != loaded.cend())
            line = *found;
        line.copyFrom(values);
        editor_->mirrorLineSync(row);
        shown.insert(sira);
    }
    // The queue is built afresh on each call, so a second try after a failed save does not add to
    // the first. With SIRA 1, 2 and 3 loaded and 1, 3 and 4 shown, only 2 is queued.
    std::vector<DocRow>& deletions = editor_->queuedDeletions();
    deletions.clear();
    for (const DocRow& line : editor_->loadedLines())
        if (!shown.contains(line.num(QStringLiteral("SIRA"))))
            deletions.push_back(line);
    std::vector<DocRow> summary;
    summary.reserve(slip_.summary.size());
    for (const SlipRow& values : slip_.summary) {
        DocRow entry = editor_->newExtraLine(0);
        entry.copyFrom(values);
        summary.push_back(std::move(entry));
    }
    editor_->summary() = std::move(summary);
}

void LoadingSlipForm::fromEditor() {
    slip_.header = editor_->header().toMap();
    slip_.rows.clear();
    for (const DocRow& line : editor_->lines()) slip_.rows.push_back(line.toMap());
    slip_.summary.clear();
    for (const DocRow& entry : editor_->summary()) slip_.summary.push_back(entry.toMap());
}

documents::CommandServices LoadingSlipForm::services() {
    // The day comes from the session's clock, the time of day from the system.
    return {prompter(), QDateTime(ctx_.clock().today(), QTime::currentTime()),
            [this](const QString& name) { return ctx_.forms().isRegistered(name); }};
}

}  // namespace zitra::loading::slip_form
