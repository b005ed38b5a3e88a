/*
 * Decides whether a source document may still be changed once invoicing has touched it. The
 * answers come from the header's Kalan and FATNO, read again from the database where another
 * window may have changed them since loading. A separate comparison tells whether the user altered
 * the lines at all.
 */
#include "documents/family/invoiced_marks.h"

#include <QHash>

#include "documents/family/document_editor.h"
#include "documents/family/order_reservations.h"
#include "documents/family/quoted_names.h"

namespace zitra::documents {

namespace {

// A number typed again reads as the stored one (12 and 12.0, an empty cell and a stored 0).
bool sameTypedValue(const QVariant& typed, const QVariant& stored) {
    if (typed.toString() == stored.toString())
        return true;
    // An empty cell counts as 0, while text that is no number has no value and so never equals 0.
    // "12" and "12.0" differ as text but match here.
    const auto asNumber = [](const QVariant& value) -> std::optional<double> {
        if (value.isNull() || value.toString().isEmpty())
            return 0.0;
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    };
    const auto a = asNumber(typed);
    const auto b = asNumber(stored);
    return a && b && *a == *b;
}

}  // namespace

bool takenByLiveInvoice(db::Database& db, const DocumentProfile& profile, const DocRow& stored) {
    // A header not marked as reserved is answered without asking the database.
    if (profile.invoiced.taken.isEmpty() || stored.num("Kalan") != kOrderReserved)
        return false;
    // Abandoned reservations are opened first, then the query looks at the mark again, because the
    // passed row may still show one just cleared.
    OrderReservations::reopenAbandoned(db, stored.text("SIRKOD"), profile.type);
    return !db.rows(QStringLiteral(
                        "SELECT 1 FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND Kalan = ?")
                        .arg(q(profile.tables.header)),
                    {stored.text("SIRKOD"), profile.type, stored.num("FISNO"), kOrderReserved})
                .empty();
}

bool isInvoiced(const DocRow& stored) {
    return stored.num("Kalan") == 1 || stored.num("FATNO") != 0;
}

void carryInvoicingMarks(DocRow& header, const DocRow& stored) {
    for (const char* column : kInvoicingHeaderMarks) {
        const QString name = QString::fromLatin1(column);
        if (header.has(name) && stored.has(name))
            header.set(name, stored.value(name));
    }
}

bool linesDifferFromStored(const DocumentEditor& document, const std::vector<DocRow>& lines,
                           const std::vector<DocRow>& stored) {
    // A queued deletion counts as a change even when a new line has made the numbers equal again.
    if (!document.queuedDeletions().empty() || lines.size() != stored.size())
        return true;
    QHash<double, const DocRow*> bySira;
    for (const DocRow& row : stored) bySira.insert(row.num("SIRA"), &row);
    // The item code is compared even where the grid has no editable column for it.
    QStringList typed{QStringLiteral("MALKODU")};
    for (const GridColumn& column : document.profile().gridColumns)
        if (!column.readOnly)
            typed << column.field;
    for (const DocRow& line : lines) {
        // Lines are paired by SIRA, not by position, so a different order alone is no change.
        const DocRow* before = bySira.value(line.num("SIRA"));
        if (!before)
            return true;
        for (const QString& column : typed) {
            if (!line.has(column) || !before->has(column))
                continue;
            if (!sameTypedValue(line.value(column), before->value(column)))
                return true;
        }
    }
    return false;
}

std::optional<QString> invoicedRefusal(const DocumentEditor& document, const QString& text) {
    const DocumentProfile& profile = document.profile();
    if (!profile.invoiced.marksOwnedByInvoicing)
        return std::nullopt;
    const DocumentKey key = keyOf(document.header());
    const auto rows = document.database().rows(
        QStringLiteral(
            "SELECT SIRKOD, FISNO, Kalan, FATNO FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
            .arg(q(profile.tables.header)),
        {key.company, key.type, key.number});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& row = rows.front();
    // Just the four selected columns are filled, which covers what takenByLiveInvoice reads.
    DocRow stored = newRow(document.database(), profile.tables.header);
    stored.copyFrom(row);
    if (takenByLiveInvoice(document.database(), profile, stored))
        return profile.invoiced.taken;
    // The row was read before any reopening. A reservation whose window is gone still shows Kalan
    // 2 here, which is not 1, so without an invoice number the document counts as open.
    if (row.value(QStringLiteral("Kalan")).toDouble() == 1 ||
        row.value(QStringLiteral("FATNO")).toDouble() != 0)
        return text;
    return std::nullopt;
}

}  // namespace zitra::documents
