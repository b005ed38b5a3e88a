/*
 * Removes a line from an open document and carries lines between documents through a buffer of
 * plain maps. A removal passes its refusals first, then the user's answer, then the database
 * writes, and changes the document in memory last; a stored line waits in queuedDeletions, while
 * any other gets its deleted-lines row at once. Both paste commands share one routine that appends
 * each copied line, overwrites what belongs to the target document and computes the line again. A
 * removal or paste that succeeds marks the editor changed.
 */
#include "documents/family/line_commands.h"

#include "documents/family/audit_rows.h"
#include "documents/family/invoiced_marks.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_entry.h"
#include "documents/family/saved_marker.h"
#include "session/delete_question.h"
#include "session/prompter.h"
#include "stock/audit_log.h"

namespace zitra::documents {

namespace {

// Compares with the lines as loaded, without asking the database. A numbered line still matches by
// its number after an edit; an unnumbered one is compared as a whole row. lineDelete takes both
// the role check and the choice between queue and immediate write from this answer.
bool isStored(const DocumentEditor& document, const DocRow& line) {
    const QString& number = document.profile().tables.lineNumberColumn;
    // A line without a number of its own is a stored one while it stands as it was loaded.
    const bool numbered = linesNumbered(document.profile().tables);
    for (const DocRow& loaded : document.loadedLines())
        if (numbered ? loaded.num(number) == line.num(number) : loaded == line)
            return true;
    return false;
}

// The removal's audit row, when the member keeps one: the line as the save would describe it, its printed
// number and date those of the header when the line does not carry them yet.
void auditRemoval(const DocumentEditor& document, const DocRow& line, bool stored, const QDateTime& now) {
    const DocumentProfile& profile = document.profile();
    const DocumentProfile::LineRemovalAudit& audit = profile.lineRemovalAudit;
    // An empty state turns this audit off; a line never stored is written only where
    // neverSavedLines asks for it.
    if (audit.state.isEmpty() || (!stored && !audit.neverSavedLines))
        return;
    // The header's values go into a copy, so the line that lineDelete queues afterwards keeps its
    // own.
    DocRow described = line;
    const QString& dateColumn = saveDateColumn(profile);
    for (const QString& column : {QStringLiteral("FATNO"), dateColumn})
        if (described.has(column) && described.isEmpty(column))
            described.set(column, document.header().value(column));
    stock::appendAuditRow(
        document.database(),
        {document.login().company, now, audit.state,
         audit.screen.isEmpty() ? profile.auditScreenName : audit.screen, document.login().userName,
         lineAuditText(described, dateColumn, profile.lineAudit)});
}

}  // namespace

CommandResult lineDelete(DocumentEditor& document, int row, const CommandServices& services) {
    if (row < 0 || row >= int(document.lines().size()))
        return CommandResult::refused(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
    const DocRow line = document.lines()[std::size_t(row)];
    const bool stored = isStored(document, line);
    const QString role = document.login().role;
    // The role counts for stored lines only: a line not yet saved can be removed under any role.
    if (stored && document.profile().lineDeleteNeedsRole && !session::mayDeleteRecords(role))
        return CommandResult::refused(QStringLiteral("Kayıt Silme Yetkiniz Yok"));
    try {
        if (const auto invoiced = invoicedRefusal(document, document.profile().invoiced.lineDelete))
            return CommandResult::refused(*invoiced);
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }
    if (const std::optional<QString> missing = document.emptyKeyColumn())
        return CommandResult::refused({}, *missing);
    const DocumentProfile& profile = document.profile();
    // An empty message in the profile switches this check off, and likewise the next one.
    if (document.header().num("IPTAL") == 1 && !profile.cancelledLineDeleteMessage.isEmpty())
        return CommandResult::refused(profile.cancelledLineDeleteMessage);
    if (document.header().num("Kalan") == 1 && !profile.invoicedLineDeleteMessage.isEmpty())
        return CommandResult::refused(profile.invoicedLineDeleteMessage);
    // Asked after the refusals, so the user does not confirm a removal that is then refused. A No
    // comes back as a refusal with an empty message.
    if (!services.prompter.confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"),
                                   QString::fromLatin1(kAttentionTitle)))
        return CommandResult::refused({});
    try {
        // Written before the document changes: on a DbError the line still stands in the window
        // and nothing is queued.
        auditRemoval(document, line, stored, services.now);
        if (!stored)
            writeDeletedLines(document.database(), document.profile(), document.login(), {&line},
                              services.now);
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }
    if (stored)
        document.queuedDeletions().push_back(line);
    document.removeLine(row);
    document.markChanged();
    return {};
}

QString linesCopy(const DocumentEditor& document, std::vector<QVariantMap>& buffer) {
    // Emptied before the check, so copying from a document without lines also drops what an
    // earlier copy left.
    buffer.clear();
    if (document.lines().empty())
        return QStringLiteral("Kopyalanacak Ürün Detayı Bulunmamaktadır!");
    for (const DocRow& line : document.lines()) buffer.push_back(line.toMap());
    return QStringLiteral("Ürün Detayları Kopyalandı.");
}

namespace {

// A purchase line brought in takes its price as its cost and the card's first sale price as its price.
double salePriceOf(DocumentEditor& document, const DocRow& line) {
    // The line's own TIP and MALKODU choose the card table and the card, so paste must have set
    // both before it calls this.
    const DocumentProfile& profile = document.profile();
    const QString& table =
        line.text("TIP") == QLatin1String(kServiceLine) ? profile.serviceCardTable : profile.stockCardTable;
    return document.database()
        .scalar(QStringLiteral("SELECT %2 FROM %1 WHERE SIRKOD = ? AND KODU = ?")
                    .arg(db::quoteIdentifier(table), db::quoteIdentifier(profile.purchasePastePriceColumn)),
                {document.login().company, line.value("MALKODU")})
        .toDouble();
}

CommandResult paste(DocumentEditor& document, int currentRow, const std::vector<QVariantMap>& buffer,
                    bool fromPurchase) {
    if (buffer.empty())
        return CommandResult::refused(QStringLiteral("Yapıştırılacak Ürün Detayı Bulunmamaktadır!"));
    auto& lines = document.lines();
    if (currentRow >= 0 && currentRow < int(lines.size()) &&
        !lines[std::size_t(currentRow)].isEmpty("MALKODU"))
        return CommandResult::refused(QStringLiteral("Ekranda Ürün Detayı Bulunmaktadır!"));
    // A current line without an item gives way to the pasted ones. A currentRow outside the lines
    // removes nothing.
    if (currentRow >= 0 && currentRow < int(lines.size()))
        document.removeLine(currentRow);
    const DocRow& header = document.header();
    const double rate = header.num("DOVIZKUR");
    const auto generalPercent = generalPercentOf(header.value("ISKORN"));
    for (const QVariantMap& copied : buffer) {
        const int row = document.appendLine();
        DocRow& line = lines[std::size_t(row)];
        const DocumentTables& tables = document.profile().tables;
        // Kept before copyFrom writes the copied values over the new line, which would otherwise
        // carry the number of its source line.
        const QVariant sira = line.value(tables.lineNumberColumn);
        line.copyFrom(copied);
        // The pasted line is a new line of this document.
        if (linesNumbered(tables))
            line.set(tables.lineNumberColumn, sira);
        if (!tables.typeColumn.isEmpty())
            line.set(tables.typeColumn, document.profile().type);
        // From here this header's key and columns replace those of the copied document, or the
        // line would still point to the document it came from.
        takeHeaderKey(tables, header, line);
        for (const char* column : {"FATNO", "FIRKOD", "FISTAR", "SERI"})
            line.set(QString::fromLatin1(column), header.value(QString::fromLatin1(column)));
        for (const QString& column : document.profile().lineColumnsFromHeader)
            line.set(column, header.value(column));
        line.set("DOVIZKURU", header.value("DOVIZKUR"));
        const DocumentProfile& profile = document.profile();
        // Done before the products below, so a negative copied quantity does not reach them.
        if (profile.negativeEntriesToZero)
            zeroNegativeEntries(line);
        // A member whose lines are all of another kind than goods takes the pasted lines as its own.
        const bool ownKindOnly = profile.lineKind != QLatin1String(kGoodsLine);
        if (ownKindOnly)
            line.set("TIP", profile.lineKind);
        if (fromPurchase) {
            // The copied price must move to ALISFIYATI before the card's price takes its place: a
            // line copied at 80 whose card sells at 120 ends with cost 80 and price 120.
            line.set("ALISFIYATI", line.num("FIYATI"));
            line.set("FIYATI", salePriceOf(document, line));
        } else if (!profile.pasteKeepsKindAndBuffer && !ownKindOnly) {
            line.set("TIP", QString::fromLatin1(kGoodsLine));
        }
        for (const char* column : {"MIKTARTEMP", "BARKODUTEMP", "TLTEMP", "DOVIZFIYATITEMP"})
            line.set(QString::fromLatin1(column), 0.0);
        line.set("MALKODUTEMP", QString());
        line.set("MALADITEMP", QString());
        for (const char* column : {"KARTMIKTAR", "KARTTUTAR", "KARTTUTARDVZ"})
            if (line.has(QString::fromLatin1(column)))
                line.set(QString::fromLatin1(column), 0.0);
        line.set("IPTAL", 0.0);
        // A share of the copied document's invoice discount is none of this document's.
        if (line.has(QString::fromLatin1(kInvoiceDiscountShareColumn)))
            line.set(kInvoiceDiscountShareColumn, 0.0);
        // The derived values need the final price and cost. With price 120, cost 80, quantity 2
        // and rate 40, TUTAR is 240, PARCASAYIS 160 and DOVIZFIYATI 3; a rate of 0 gives a
        // currency price of 0.
        line.set("TUTAR", line.num("FIYATI") * line.num("MIKTAR"));
        if (line.has(QStringLiteral("PARCASAYIS")))
            line.set("PARCASAYIS", line.num("ALISFIYATI") * line.num("MIKTAR"));
        line.set("DOVIZFIYATI", rate != 0 ? line.num("FIYATI") / rate : 0.0);
        lineCalc(line, generalPercent, rate, document.profile().lineCalcRules);
        // Brings the mirror level with the finished line. The mirror is the `before` of
        // finishCell, so the pasted values do not count as edits of the user.
        document.mirrorLineSync(row);
    }
    document.markChanged();
    return {};
}

}  // namespace

CommandResult linesPaste(DocumentEditor& document, int currentRow, std::vector<QVariantMap>& buffer) {
    CommandResult result = paste(document, currentRow, buffer, false);
    // A refused paste keeps the buffer, so the user can go to an empty line and paste again.
    if (result.done() && !document.profile().pasteKeepsKindAndBuffer)
        buffer.clear();
    return result;
}

CommandResult linesPasteFromPurchase(DocumentEditor& document, int currentRow,
                                     const std::vector<QVariantMap>& buffer) {
    return paste(document, currentRow, buffer, true);
}

}  // namespace zitra::documents
