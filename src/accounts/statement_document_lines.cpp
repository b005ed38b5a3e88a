/*
 * Finds which statement rows stand for documents with lines, reads those lines, and weaves them
 * into the listing ahead of their documents. The work runs in three steps: linedNumbers gathers
 * the distinct document numbers by type, documentLines fetches the lines into a hash, and
 * withDocumentLines looks each row up in that hash. All three build their keys with documentKey,
 * which is what makes rows from different tables meet. Inserted lines are marked kItemLine, and
 * rows with that mark are never expanded again.
 */
#include "accounts/statement_document_lines.h"

#include <QSet>
#include <cmath>
#include <optional>

#include "accounts/account_tracking.h"
#include "accounts/statement_kinds.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"

namespace zitra::accounts::statement {

namespace {

// The number is rounded to a whole one so that a FISNO from a statement row and one from a line
// table give equal keys: type 200 with 15.0 becomes {200, 15}.
DocumentKey documentKey(int type, const QVariant& number) {
    return {type, qint64(std::llround(number.toDouble()))};
}

// The type of the document whose lines come before a row, none for a row without lines.
std::optional<int> linedDocumentType(const Run& run, const QVariantMap& row) {
    // Item lines carry the TURU copied from their document, so without this test they would
    // themselves count as documents.
    if (row.value(QStringLiteral("ISARET")).toInt() == kItemLine)
        return std::nullopt;
    const auto code = wholeCode(row.value(QStringLiteral("TURU")));
    if (!code)
        return std::nullopt;
    // The tracking wording has its own table of kinds with a plain flag; the other wordings look
    // the code up among the statement kinds, where either kind of line is enough.
    if (run.wording == StatementWording::Tracking) {
        const auto kind = movementKind(QString::number(*code));
        return kind && kind->itemLines ? std::optional<int>(*code) : std::nullopt;
    }
    const StatementKind* kind = statementKind(*code);
    return kind && (kind->extras & (kDocumentLines | kLoadingLines)) ? std::optional<int>(*code)
                                                                     : std::nullopt;
}

// Each document once, in the rows' order, of the rows `typeOf` gives a type of lined document.
template <typename Row, typename TypeOf>
LinedNumbers distinctDocuments(const std::vector<Row>& rows, const TypeOf& typeOf) {
    // The map orders the types by code, while the numbers under each type keep the order of the
    // rows. Documents (300, 7), (200, 15), (300, 7) give 200 with 15 and 300 with a single 7.
    LinedNumbers numbersByType;
    QSet<DocumentKey> seen;
    for (const Row& row : rows) {
        const std::optional<int> type = typeOf(row);
        if (!type)
            continue;
        const DocumentKey key = documentKey(*type, row.value(QStringLiteral("FISNO")));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        numbersByType[key.first] << key.second;
    }
    return numbersByType;
}

// A tracking line has no columns of its own for the goods, so name, quantity, price and amount are
// joined into ACIKLAMA. The identifying fields come from the document, so the line stays tied to
// it.
QVariantMap trackingLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    copyFields(row, document,
               {QStringLiteral("BELGENO"), QStringLiteral("FISNO"), QStringLiteral("TARIH"),
                QStringLiteral("ISLEMTURU"), QStringLiteral("TURU"), QStringLiteral("VADETARIHI")});
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    row.insert(QStringLiteral("USER"), line.value(QStringLiteral("USER")));
    row.insert(QStringLiteral("ACIKLAMA"),
               line.value(QStringLiteral("MALADI")).toString() + QStringLiteral("  :") +
                   format::formatGeneral(line.value(QStringLiteral("MIKTAR")).toDouble()) +
                   QStringLiteral(" x ") +
                   format::formatMask(line.value(QStringLiteral("FIYATI")).toDouble(), format::kAmountMask) +
                   QStringLiteral(" = ") +
                   format::formatMask(line.value(QStringLiteral("TUTAR")).toDouble(), format::kAmountMask));
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

// The output columns are the same for every type, but the source columns in `stkdet` depend on it.
// Types 200 and 300 have branches of their own and the rest share the default sources.
QVariantMap statementLineRow(int type, const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    copyFields(row, document,
               {QStringLiteral("BELGENO"), QStringLiteral("FISNO"), QStringLiteral("TARIH"),
                QStringLiteral("ISLEMTURU"), QStringLiteral("TURU"), QStringLiteral("VADETARIHI")});
    copyFields(
        row, line,
        {QStringLiteral("ACIKLAMA"), QStringLiteral("PLAKA"), QStringLiteral("MALADI"),
         QStringLiteral("USER"), QStringLiteral("PALET"), QStringLiteral("DARA"), QStringLiteral("MIKTAR")});
    row.insert(QStringLiteral("FIYAT"), line.value(QStringLiteral("FIYATI")));
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    if (type == 200) {
        row.insert(QStringLiteral("KASA"), line.value(QStringLiteral("PARCASAYIS")));
        row.insert(QStringLiteral("BURUT"), line.value(QStringLiteral("BMIKTAR")));
        row.insert(QStringLiteral("FIREORANI"), line.value(QStringLiteral("ISK2")));
        row.insert(QStringLiteral("FIRE"), line.value(QStringLiteral("FARK")));
        // Replaces the PLAKA copied from the line above, so this insert has to come after that
        // copyFields call.
        row.insert(QStringLiteral("PLAKA"), line.value(QStringLiteral("MUHKODU")));
        row.insert(QStringLiteral("CAVUS"), line.value(QStringLiteral("MUSTADI")));
    } else {
        copyFields(row, line, {QStringLiteral("KASA"), QStringLiteral("BURUT"), QStringLiteral("FIREORANI")});
        row.insert(QStringLiteral("FIRE"), line.value(QStringLiteral("FIRETOPLAMI")));
    }
    // Types 200 and 300 take the line's TUTAR; the other types take TOPLAMSATIRTUTARI.
    const bool ownAmount = type == 200 || type == 300;
    row.insert(QStringLiteral("TUTAR"),
               line.value(ownAmount ? QStringLiteral("TUTAR") : QStringLiteral("TOPLAMSATIRTUTARI")));
    // For this type the line's ACIKLAMA appears twice, under its own name and as BOLGE.
    if (type == 300)
        row.insert(QStringLiteral("BOLGE"), line.value(QStringLiteral("ACIKLAMA")));
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

// The line's own FISNO becomes the visible BELGENO, while FISNO stays that of the document row.
// The date is the line's as well, and the description is preceded by the PARTINO.
QVariantMap loadingLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    row.insert(QStringLiteral("BELGENO"), line.value(QStringLiteral("FISNO")));
    row.insert(QStringLiteral("TARIH"), line.value(QStringLiteral("TARIH")));
    copyFields(row, document,
               {QStringLiteral("TURU"), QStringLiteral("VADETARIHI"), QStringLiteral("FISNO")});
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    row.insert(QStringLiteral("MALADI"), line.value(QStringLiteral("MALADI")));
    row.insert(QStringLiteral("PALET"), line.value(QStringLiteral("PALETSAYISI")));
    row.insert(QStringLiteral("KASA"), line.value(QStringLiteral("PARACASAYISI")));
    row.insert(QStringLiteral("MIKTAR"), line.value(QStringLiteral("NETMIKTAR")));
    row.insert(QStringLiteral("FIYAT"), line.value(QStringLiteral("SATISFIYATI")));
    row.insert(QStringLiteral("TUTAR"), line.value(QStringLiteral("SATISTUTARI")));
    row.insert(QStringLiteral("ACIKLAMA"),
               QStringLiteral("Parti:") + line.value(QStringLiteral("PARTINO")).toString() +
                   QStringLiteral("  ") + line.value(QStringLiteral("ACIKLAMA")).toString());
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

}  // namespace

// Type 400 is left out here because documentLines reads those lines from `yuklemetoplam` by
// account and period, without a list of numbers.
LinedNumbers linedNumbers(const Run& run, const std::vector<QVariantMap>& rows) {
    return distinctDocuments(rows, [&run](const QVariantMap& row) -> std::optional<int> {
        const auto type = linedDocumentType(run, row);
        return type && *type != 400 ? type : std::nullopt;
    });
}

// Ledger rows carry the code in ISLEMTURU, where listed rows have it in TURU. Only kinds flagged
// kDocumentLines count, so a kind with loading lines alone adds no numbers.
LinedNumbers linedNumbers(const std::vector<StatementLedgerRow>& ledger) {
    return distinctDocuments(ledger, [](const StatementLedgerRow& row) -> std::optional<int> {
        const auto code = wholeCode(row.value(QStringLiteral("ISLEMTURU")));
        const StatementKind* kind = code ? statementKind(*code) : nullptr;
        return kind && (kind->extras & kDocumentLines) ? std::optional<int>(kind->code) : std::nullopt;
    });
}

DocumentLines documentLines(const Run& run, const LinedNumbers& numbersByType) {
    // Bounds the placeholders of one query: 1200 numbers of a type are read as 500, 500 and 200.
    constexpr int kNumbersPerRead = 500;
    QHash<DocumentKey, std::vector<QVariantMap>> lines;
    for (const auto& [type, numbers] : numbersByType) {
        for (qsizetype first = 0; first < numbers.size(); first += kNumbersPerRead) {
            const QList<qint64> part = numbers.mid(first, kNumbersPerRead);
            // The values must follow the order of the question marks in the query: company, type,
            // account, then the numbers of this part.
            QVariantList params{run.company, double(type), run.account};
            for (const qint64 number : part) params << double(number);
            // Three numbers give "?, ?, ?, ", and chopping two characters leaves "?, ?, ?". The
            // loop condition keeps the part from being empty, so the IN list has at least one
            // mark.
            const QString marks = QStringLiteral("?, ").repeated(part.size()).chopped(2);
            // A document's number falls into one part only, since linedNumbers lists it once. The
            // ORDER BY therefore leaves the lines under each key in SIRA order.
            for (const QVariantMap& line : run.db.rows(
                     QStringLiteral(
                         "SELECT FISTUR, FISNO, MALADI, MIKTAR, FIYATI, TUTAR, TOPLAMSATIRTUTARI, "
                         "DOVIZTURU, USER, "
                         "ACIKLAMA, PLAKA, PALET, KASA, BURUT, DARA, FIREORANI, FIRETOPLAMI, "
                         "PARCASAYIS, BMIKTAR, "
                         "ISK2, FARK, MUHKODU, MUSTADI FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND "
                         "FIRKOD = ? AND FISNO IN (%1) ORDER BY FISNO, SIRA")
                         .arg(marks),
                     params))
                lines[documentKey(type, line.value(QStringLiteral("FISNO")))].push_back(line);
        }
    }
    // Loading lines are read only for the statement wording with a period. Both end dates are
    // included, and the account is matched against ALICIFIRKOD. They go under type 400, the code
    // by which withDocumentLines chooses loadingLineRow.
    if (run.wording == StatementWording::Statement && run.period) {
        QVariantList params{run.company, run.account, run.period->from, run.period->to};
        for (const QVariantMap& line :
             run.db.rows(QStringLiteral("SELECT FISNO, TARIH, DOVIZTURU, MALADI, PALETSAYISI, "
                                        "PARACASAYISI, NETMIKTAR, SATISFIYATI, "
                                        "SATISTUTARI, PARTINO, ACIKLAMA FROM yuklemetoplam "
                                        "WHERE SIRKOD = ? AND ALICIFIRKOD = ? AND "
                                        "TARIH BETWEEN ? AND ? ORDER BY FISNO, SIRA"),
                         params))
            lines[documentKey(400, line.value(QStringLiteral("FISNO")))].push_back(line);
    }
    return lines;
}

std::vector<QVariantMap> withDocumentLines(const Run& run, std::vector<QVariantMap>& sorted,
                                           const DocumentLines& lines) {
    std::vector<QVariantMap> listing;
    // Reserves for the rows alone; the inserted lines may make the vector grow further.
    listing.reserve(sorted.size());
    for (QVariantMap& row : sorted) {
        // A row without a lined type, or whose document has no lines in the hash, goes into the
        // listing by itself. Rows A and B, where A has two lines, become a1, a2, A, B. If two rows
        // name the same document, its lines appear before both.
        if (const auto type = linedDocumentType(run, row)) {
            const auto found = lines.constFind(documentKey(*type, row.value(QStringLiteral("FISNO"))));
            if (found != lines.constEnd()) {
                for (const QVariantMap& line : *found) {
                    if (run.wording == StatementWording::Tracking)
                        listing.push_back(trackingLineRow(row, line));
                    else if (*type == 400)
                        listing.push_back(loadingLineRow(row, line));
                    else
                        listing.push_back(statementLineRow(*type, row, line));
                }
            }
        }
        // The row is moved only after its lines are built, because they copy fields from it.
        // `sorted` keeps its length, but its rows are moved from and must not be read afterwards.
        listing.push_back(std::move(row));
    }
    return listing;
}

}  // namespace zitra::accounts::statement
