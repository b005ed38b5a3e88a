/*
 * Searches the stock documents of one account and moves the chosen ones into an open document. The
 * search reads headers and lines into one structure, the caller picks headers from it by index,
 * and the transfer takes both back to append the lines, record where each one went and extend the
 * description. Headers and lines are tied together by IRSNO. Orders are reserved before a line is
 * added, and the colour and size rows follow the lines because they need the line numbers given on
 * the way.
 */
#include "documents/family/bring_in.h"

#include <QHash>
#include <QSet>

#include "db/column_widths.h"
#include "documents/family/document_discounts.h"
#include "documents/family/number_text.h"
#include "documents/family/order_reservations.h"
#include "documents/family/quoted_names.h"
#include "documents/family/source_marks.h"
#include "format/date_text.h"

namespace zitra::documents {

namespace {

// A column the row lacks gives an invalid QVariant, which the callers' conversions turn into 0, an
// empty text or an invalid date. Map keys are case-sensitive, so the name must be spelled as it
// stands in the row.
QVariant field(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column));
}

double numberOf(const QVariantMap& row, const char* column) {
    return field(row, column).toDouble();
}

// The columns a brought line keeps from the invoice.
bool invoiceOwnColumn(const QString& column) {
    // The names here must be in upper case, because the column is raised to upper case before the
    // lookup.
    static const QSet<QString> own{"FISTUR", "FISNO", "SIRA", "FISTAR", "FATNO", "KASIYER"};
    return own.contains(column.toUpper());
}

// The colour and size rows of the brought lines, read per chosen document and renumbered to the lines
// they now belong to (source FISNO and SIRA to the new line's SIRA); every column but the document's own
// comes from the source row.
void bringVariantRows(DocumentEditor& target, double sourceType, const std::vector<QVariantMap>& headers,
                      const QHash<QString, double>& newSira) {
    const DocumentProfile& profile = target.profile();
    // Three cases bring no variant rows: the profile keeps none, it names no source table for
    // them, or no line was brought that they could belong to.
    if (!profile.variantRows || profile.sourceVariantTable.isEmpty() || newSira.isEmpty())
        return;
    db::Database& db = target.database();
    const DocRow& header = target.header();
    // The new rows have the layout of the target's variant table, although they are read from the
    // source's.
    const auto layout = tableLayout(db, profile.variantTable);
    for (const QVariantMap& chosen : headers) {
        // The tables are the member's declared ones, never input.
        for (const QVariantMap& stored :
             db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? "
                                    "ORDER BY SIRA, KSIRA")
                         .arg(q(profile.sourceVariantTable)),
                     {target.login().company, sourceType, field(chosen, "FISNO")})) {
            // The key must be built exactly as transferSources builds it: source FISNO, a colon,
            // source SIRA. A stored row whose line was not brought finds no entry and is skipped.
            const auto line = newSira.constFind(numberText(field(stored, "FISNO").toDouble()) + u':' +
                                                numberText(field(stored, "SIRA").toDouble()));
            if (line == newSira.constEnd())
                continue;
            DocRow row(layout);
            QVariantMap copied;
            // KALAN is left out as well and, unlike the other four columns, is not set afterwards.
            for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                if (!QStringList{"FISNO", "FISTUR", "FATNO", "SIRA", "KALAN"}.contains(it.key().toUpper()))
                    copied.insert(it.key(), it.value());
            row.copyFrom(copied);
            for (const char* column : {"FISNO", "FISTUR", "FATNO"}) row.set(column, header.value(column));
            row.set("SIRA", *line);
            target.variantRows().push_back(std::move(row));
        }
    }
}

// Each word ends in a space, since the description of the next document is appended straight after
// it. Under Orders the type plays no part, so a received offer is called an order too.
QString wordOf(BringInMode mode, double sourceType) {
    if (mode == BringInMode::Orders)
        return QStringLiteral("Nolu Sipariş ");
    if (sourceType == kGivenOffer)
        return QStringLiteral("Nolu Teklif ");
    return QStringLiteral("Nolu İrsaliye ");
}

}  // namespace

// Under Orders, 231 and 233 stay as they are, 220 and 221 become 231, and any other type, 0
// included, becomes 230. Under DispatchNotes a type of 232 stays 232, which makes the picker list
// offers, and 0 becomes 222.
double bringInSourceType(BringInMode mode, double requestSourceType) {
    // The order picker lists orders (and received offers, which are reserved as orders are) of the invoice's
    // side, whatever documents the invoice was opened for.
    if (mode == BringInMode::Orders) {
        if (requestSourceType == 231 || requestSourceType == 233)
            return requestSourceType;
        return requestSourceType == 220 || requestSourceType == 221 ? 231 : kSalesOrder;
    }
    if (requestSourceType != 0)
        return requestSourceType;
    return kSalesDispatchNote;
}

bool sourceMovedGoods(double sourceType) {
    return sourceType >= 220 && sourceType <= 223;
}

BringInSources searchSources(db::Database& db, BringInMode mode, const BringInSearch& search) {
    // The values are bound by position, so all four statements must keep their placeholders in
    // this order: company, type, both dates, account. Both dates are part of the range.
    const QVariantList params{search.company, search.sourceType, search.from, search.to, search.account};
    BringInSources found;
    if (mode == BringInMode::Orders) {
        found.headers =
            db.rows(QStringLiteral(
                        "SELECT * FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND COALESCE(Kalan, 0) = 0 "
                        "AND IRSTAR BETWEEN ? AND ? AND FIRKOD = ? ORDER BY IRSTAR, FISNO"),
                    params);
        // Kalan is tested on the headers alone, so lines of orders that are not listed are read as
        // well. tickedLines later narrows them to the ticked IRSNO values.
        found.lines =
            db.rows(QStringLiteral(
                        "SELECT * FROM irsstkdet WHERE SIRKOD = ? AND FISTUR = ? AND IRSTAR BETWEEN ? AND ? "
                        "AND FIRKOD = ? ORDER BY IRSTAR, FISNO, SIRA"),
                    params);
    } else {
        found.headers =
            db.rows(QStringLiteral(
                        "SELECT * FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND COALESCE(FATNO, 0) = 0 "
                        "AND IRSTAR BETWEEN ? AND ? AND FIRKOD = ? ORDER BY IRSTAR, FISNO"),
                    params);
        found.lines =
            db.rows(QStringLiteral(
                        "SELECT * FROM irsstkdet WHERE SIRKOD = ? AND FISTUR = ? AND COALESCE(FATNO, 0) = 0 "
                        "AND IRSTAR BETWEEN ? AND ? AND FIRKOD = ? ORDER BY IRSTAR, FISNO, SIRA"),
                    params);
    }
    return found;
}

std::vector<QVariantMap> tickedLines(const BringInSources& sources, const std::vector<int>& ticked) {
    QSet<double> numbers;
    for (int index : ticked)
        if (index >= 0 && index < int(sources.headers.size()))
            numbers.insert(numberOf(sources.headers[std::size_t(index)], "IRSNO"));
    // Walking the read lines, not the ticks, keeps the order of the query whatever order the
    // headers were ticked in.
    std::vector<QVariantMap> lines;
    for (const QVariantMap& line : sources.lines)
        if (numbers.contains(numberOf(line, "IRSNO")))
            lines.push_back(line);
    return lines;
}

session::SelectedSourceDocNos tickedNumbers(const BringInSources& sources, const std::vector<int>& ticked) {
    // Ticked headers 14 and 20 give three elements: empty, "14", "20". With nothing ticked the
    // list still has its one empty element, so its size is not the count of documents.
    session::SelectedSourceDocNos numbers{QString()};
    for (int index : ticked)
        if (index >= 0 && index < int(sources.headers.size()))
            numbers << numberText(numberOf(sources.headers[std::size_t(index)], "IRSNO"));
    return numbers;
}

BringInResult transferSources(DocumentEditor& target, int currentRow, BringInMode mode, double sourceType,
                              const BringInSources& sources, const std::vector<int>& ticked,
                              const QString& documentWord, bool ordersMarkOdm) {
    BringInResult result;
    db::Database& db = target.database();
    const QString company = target.login().company;
    // Indexes outside the list are dropped once here, so the code below can index the headers
    // directly.
    std::vector<int> chosen;
    for (int index : ticked)
        if (index >= 0 && index < int(sources.headers.size()))
            chosen.push_back(index);
    if (mode == BringInMode::Orders) {
        // An order another invoice reserved since the search is not brought a second time.
        std::vector<int> reserved;
        for (int index : chosen) {
            const QVariantMap& header = sources.headers[std::size_t(index)];
            const OrderReservations::Order order{company, sourceType, numberOf(header, "IRSNO"),
                                                 numberOf(header, "FISNO")};
            // A refused order leaves the chosen list, and with it the lines, the numbers, the
            // variant rows and the description; its number goes to ordersTaken for the caller to
            // report.
            if (target.orderReservations().reserve(db, order))
                reserved.push_back(index);
            else
                result.ordersTaken << numberText(order.number);
        }
        chosen = reserved;
    }
    result.numbers = tickedNumbers(sources, chosen);
    const std::vector<QVariantMap> lines = tickedLines(sources, chosen);

    if (!lines.empty()) {
        // The empty line the grid keeps for the next entry does not stay between the lines.
        auto& held = target.lines();
        // A row outside the grid, such as -1 for no current cell, falls back to the last line.
        // With no lines at all the result is -1 and nothing is dropped. A line that has an item
        // code stays.
        const int current =
            currentRow >= 0 && currentRow < int(held.size()) ? currentRow : int(held.size()) - 1;
        if (current >= 0 && held[std::size_t(current)].isEmpty("MALKODU"))
            target.dropEntryLine(current);
    }
    // Maps each source line to its line number in the target, for bringVariantRows.
    QHash<QString, double> newSira;
    for (const QVariantMap& source : lines) {
        const int row = target.appendLine();
        DocRow& line = target.lines()[std::size_t(row)];
        // The columns left out keep what appendLine gave the new line.
        QVariantMap copied;
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            if (!invoiceOwnColumn(it.key()))
                copied.insert(it.key(), it.value());
        line.copyFrom(copied);
        // The line remembers the type it came from: the invoice's save marks that document and no other of
        // the same number.
        setIfPresent(line, kSourceTypeColumn, numberOf(source, "FISTUR"));
        // This must follow copyFrom, which would put the source's snapshot back. A line of type
        // 230 starts from zeros, while one of type 222 keeps the values just copied.
        if (!sourceMovedGoods(numberOf(source, "FISTUR")))
            for (const char* snapshot : {"MIKTARTEMP", "TLTEMP", "BIRIMMIKTARTEMP"}) line.set(snapshot, 0.0);
        // The source's figures are its own (or missing): the line is worked out as the invoice's, with its
        // discounts and rate, as a typed line is.
        recalcLine(target, row);

        session::UGFaturaKirilim_ record;
        record.FISNO = numberOf(source, "FISNO");
        record.FISTUR = numberOf(source, "FISTUR");
        record.IRSNO = numberOf(source, "IRSNO");
        record.FISTUR2 = record.FISTUR;
        record.IRSTAR = field(source, "IRSTAR").toDate();
        record.FATNO = numberOf(source, "FATNO");
        record.MALKODU = field(source, "MALKODU").toString();
        record.SIRA = numberOf(source, "SIRA");
        record.HEDEFSIRA = line.num("SIRA");
        newSira.insert(numberText(record.FISNO) + u':' + numberText(record.SIRA), record.HEDEFSIRA);
        record.FISTAR = field(source, "FISTAR").toDate();
        record.ACIKLAMA = field(source, "ACIKLAMA").toString();
        record.SpareNumber = 0;
        record.FIRKOD = numberOf(source, "FIRKOD");
        result.records << record;
    }
    result.linesAdded = int(lines.size());
    std::vector<QVariantMap> chosenHeaders;
    for (int index : chosen) chosenHeaders.push_back(sources.headers[std::size_t(index)]);
    bringVariantRows(target, sourceType, chosenHeaders, newSira);

    DocRow& header = target.header();
    QString description = header.text("ACIKLAMA");
    bool described = false;
    // Starts at 1 to pass over the empty first element. The header is looked up again for its
    // date, and the break gives each number at most one phrase. A header of another account, type
    // or company adds none.
    for (qsizetype i = 1; i < result.numbers.size(); ++i) {
        for (const QVariantMap& found : sources.headers) {
            if (numberText(numberOf(found, "IRSNO")) != result.numbers[i] ||
                numberOf(found, "FIRKOD") != header.num("FIRKOD") ||
                numberOf(found, "FISTUR") != sourceType || field(found, "SIRKOD").toString() != company)
                continue;
            // Number 14 adds its date, then " Tarihli _14_Nolu İrsaliye " for a dispatch note. The
            // text goes after whatever the description already held.
            description += format::formatDate(field(found, "IRSTAR").toDate()) + QStringLiteral(" Tarihli ") +
                           u'_' + result.numbers[i] + u'_' +
                           (documentWord.isEmpty() ? wordOf(mode, sourceType) : documentWord);
            described = true;
            break;
        }
    }
    // A document that gained no phrase keeps its description and its ODM untouched.
    if (described) {
        header.set("ACIKLAMA", db::fitToColumn(db, target.profile().tables.header, QStringLiteral("ACIKLAMA"),
                                               description));
        if (mode == BringInMode::Orders && ordersMarkOdm)
            header.set("ODM", 1.0);
    }
    // A chosen document without lines can still have changed the description, so either one marks
    // the target as changed.
    if (result.linesAdded > 0 || described)
        target.markChanged();
    return result;
}

}  // namespace zitra::documents
