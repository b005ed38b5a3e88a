#include "reports/invoice_list_read.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>

#include "db/own_connections.h"
#include "reports/tax_summary.h"

namespace zitra::reports {

namespace {

// The list's number columns (the codes are stored as numbers too) and the slots' figures: the driver turns
// each stored double into text and parses it again, the most of a year's listing, so they come as one text
// a document, parsed here in one pass. An empty piece is a column without value. A slot of rate 0 comes
// as an empty piece (a rate of 0 never shows in the summaries, whatever its tax): most slots of a document
// are, and the server writes a figure out as slowly as the driver does.
bool isNumberField(const QString& field) {
    static const QStringList texts{QStringLiteral("SIRKOD"),   QStringLiteral("FISTAR"),
                                   QStringLiteral("FIRMAADI"), QStringLiteral("VADETAR"),
                                   QStringLiteral("ACIKLAMA"), QStringLiteral("USER"),
                                   QStringLiteral("KULADI"),   QStringLiteral("IPTALDURUMU")};
    return !texts.contains(field);
}

struct InvoiceColumns {
    QString select;
    std::vector<std::pair<int, int>> texts;  // field, column of the result
    std::vector<int> numbers;                // fields, in their order in the numbers' text
    int numbersColumn = 0;
    int numberColumn = 0;           // the document's own number, FISNO, which only orders the rows
    int dateField = 0;              // FISTAR's place among the fields
    std::size_t invoiceNumber = 0;  // FATNO's place among the numbers
    std::size_t cancelled = 0;      // IPTAL's
    std::vector<int> sortedFields;  // the fields' places, in the order of their names
    QVariantMap prototype;          // every field, without values
};

const InvoiceColumns& invoiceColumns() {
    static const InvoiceColumns columns = [] {
        InvoiceColumns c;
        QStringList named;
        QStringList numbers;
        const QStringList& fields = invoiceFields();
        for (int i = 0; i < fields.size(); ++i) {
            const QString& field = fields[i];
            c.prototype.insert(field, QVariant());
            if (isNumberField(field)) {
                c.numbers.push_back(i);
                numbers << QStringLiteral("IFNULL(f.`%1`, '')").arg(field);
                continue;
            }
            c.texts.emplace_back(i, int(named.size()));
            if (field == QLatin1String("KULADI"))
                named << QStringLiteral(
                    "(SELECT u.ADI FROM `user` u WHERE u.SIRKOD = f.SIRKOD AND u.KODU = f.USER LIMIT 1)");
            else if (field == QLatin1String("IPTALDURUMU"))
                named << cancelledMarkColumn(QStringLiteral("f"));
            else
                named << QStringLiteral("f.`%1`").arg(field);
        }
        for (const std::vector<TaxSlot>* taxes : {&vatSlots(), &specialTaxSlots()})
            for (const TaxSlot& slot : *taxes)
                numbers << QStringLiteral(
                               "IF(COALESCE(f.`%1`, 0) = 0, '', CONCAT_WS(' ', f.`%1`, "
                               "COALESCE(f.`%2`, 0), COALESCE(f.`%3`, 0)))")
                               .arg(QString::fromLatin1(slot.rate), QString::fromLatin1(slot.tax),
                                    QString::fromLatin1(slot.base));
        c.numbersColumn = int(named.size());
        named << QStringLiteral("CONCAT_WS(',', %1)").arg(numbers.join(QStringLiteral(", ")));
        c.numberColumn = int(named.size());
        named << QStringLiteral("f.FISNO");
        c.dateField = int(fields.indexOf(QStringLiteral("FISTAR")));
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            if (fields[c.numbers[i]] == QLatin1String("FATNO"))
                c.invoiceNumber = i;
            if (fields[c.numbers[i]] == QLatin1String(kCancelledColumn))
                c.cancelled = i;
        }
        c.select = named.join(QStringLiteral(", "));
        for (auto at = c.prototype.cbegin(); at != c.prototype.cend(); ++at)
            c.sortedFields.push_back(int(fields.indexOf(at.key())));
        return c;
    }();
    return columns;
}

// The numbers of one document's text, as stored: each piece read exactly, an empty one without value;
// then the slots, each three figures or an empty piece for one of rate 0 (its figures 0).
class NumberText {
  public:
    NumberText(std::size_t numbers, std::size_t slotCount)
        : numbers_(numbers), figures_(numbers + 3 * slotCount), nulls_(numbers) {}
    void read(const QString& text) {
        const QByteArray bytes = text.toLatin1();
        at_ = bytes.constData();
        end_ = at_ + bytes.size();
        for (std::size_t i = 0; i < numbers_; ++i) {
            nulls_[i] = at_ == end_ || *at_ == ',';
            if (nulls_[i])
                figures_[i] = 0;
            else
                readFigure(figures_[i], ',', text);
            if (at_ != end_)
                ++at_;  // past the comma
        }
        for (std::size_t i = numbers_; i < figures_.size(); i += 3) {
            if (at_ == end_ || *at_ == ',') {
                figures_[i] = figures_[i + 1] = figures_[i + 2] = 0;
            } else {
                for (std::size_t figure = i; figure < i + 3; ++figure) {
                    readFigure(figures_[figure], figure < i + 2 ? ' ' : ',', text);
                    if (figure < i + 2 && at_ != end_)
                        ++at_;  // past the space
                }
            }
            if (at_ != end_)
                ++at_;
        }
    }
    // The list's numbers, then the slots' figures.
    const double* figures() const { return figures_.data(); }
    bool isNull(std::size_t i) const { return nulls_[i]; }

  private:
    void readFigure(double& figure, char next, const QString& text) {
        const std::from_chars_result piece = std::from_chars(at_, end_, figure);
        if (piece.ec != std::errc() || (piece.ptr != end_ && *piece.ptr != next))
            throw db::DbError(QStringLiteral("a document's figures did not read: ") + text);
        at_ = piece.ptr;
    }

    std::size_t numbers_;
    std::vector<double> figures_;
    std::vector<bool> nulls_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

// Where a row stands in the list: by date, invoice number (one without first) and the document's number, as
// the statement orders them.
struct ListPlace {
    qint64 day = 0;
    bool hasInvoiceNumber = false;
    double invoiceNumber = 0;
    double documentNumber = 0;

    bool operator<(const ListPlace& other) const {
        if (day != other.day)
            return day < other.day;
        if (hasInvoiceNumber != other.hasInvoiceNumber)
            return !hasInvoiceNumber;
        if (invoiceNumber != other.invoiceNumber)
            return invoiceNumber < other.invoiceNumber;
        return documentNumber < other.documentNumber;
    }
};

// The rows one statement read, in its order, with each row's place and the slots that hold a rate (a slot
// of rate 0 adds nothing to a summary), kept for the summaries to add up in the order of the whole list.
struct ListedPart {
    std::vector<QVariantMap> rows;
    std::vector<ListPlace> places;
    std::vector<SlotFigures> vat;
    std::vector<SlotFigures> special;
    std::vector<std::uint32_t> vatEnds;  // where each row's slots end in `vat`, row by row
    std::vector<std::uint32_t> specialEnds;
};

void readPart(db::Database& db, const QString& sql, const QVariantList& params, ListedPart& part,
              const report_form::Advance& advance) {
    const QStringList& fields = invoiceFields();
    const InvoiceColumns& read = invoiceColumns();
    const std::size_t listNumbers = read.numbers.size();
    const std::size_t vatCount = vatSlots().size();
    const std::size_t slotCount = vatCount + specialTaxSlots().size();
    NumberText numbers(listNumbers, slotCount);
    // A slot's figure is most often the one the document before held there (a rate, an empty slot): it is
    // taken to ten-thousandths only when it changes.
    std::vector<double> lastFigures(3 * slotCount, 0.0);
    std::vector<money::Money> lastFixed(lastFigures.size());
    const auto fixed = [&](const double* figures, std::size_t at) {
        if (figures[at] != lastFigures[at]) {
            lastFigures[at] = figures[at];
            lastFixed[at] = money::Money::fromDouble(figures[at]);
        }
        return lastFixed[at];
    };
    const QVariant noNumber(QMetaType::fromType<double>());
    std::vector<QVariant> values(std::size_t(fields.size()));
    db::Query query = db.exec(sql, params);
    const qsizetype count = query.size();
    if (count > 0) {
        part.rows.reserve(std::size_t(count));
        part.places.reserve(std::size_t(count));
        part.vatEnds.reserve(std::size_t(count));
        part.specialEnds.reserve(std::size_t(count));
    }
    qsizetype position = 0;
    while (query.next()) {
        if (advance && count > 0)
            advance(position++, count);
        numbers.read(query.value(read.numbersColumn).toString());
        for (const auto& [field, column] : read.texts) values[std::size_t(field)] = query.value(column);
        for (std::size_t i = 0; i < listNumbers; ++i)
            values[std::size_t(read.numbers[i])] =
                numbers.isNull(i) ? noNumber : QVariant(numbers.figures()[i]);
        part.places.push_back({values[std::size_t(read.dateField)].toDate().toJulianDay(),
                               !numbers.isNull(read.invoiceNumber), numbers.figures()[read.invoiceNumber],
                               query.value(read.numberColumn).toDouble()});
        // Each row's map is a copy of one that holds every field, its values then set in the fields'
        // sorted order: no key is looked for nor compared.
        QVariantMap row = read.prototype;
        auto at = row.begin();
        for (const int field : read.sortedFields) (at++).value() = std::move(values[std::size_t(field)]);
        part.rows.push_back(std::move(row));
        const double* figures = numbers.figures() + listNumbers;
        // A cancelled document's slots add to no summary.
        const bool counted = numbers.isNull(read.cancelled) || numbers.figures()[read.cancelled] != 1;
        for (std::size_t slot = 0; counted && slot < slotCount; ++slot) {
            if (figures[3 * slot] == 0)
                continue;
            (slot < vatCount ? part.vat : part.special)
                .push_back(
                    {fixed(figures, 3 * slot), fixed(figures, 3 * slot + 1), fixed(figures, 3 * slot + 2)});
        }
        part.vatEnds.push_back(std::uint32_t(part.vat.size()));
        part.specialEnds.push_back(std::uint32_t(part.special.size()));
    }
}

// Where a list of the period is cut into parts read at once: none for a short list, or inside a
// transaction (its own uncommitted documents are seen by its own connection alone). The numbers of the
// period's first and last documents bound the parts' even shares: most documents are numbered as they are
// dated, and the first part and the last are open-ended, so a document numbered out of date order is read
// all the same.
QVariantList partCuts(db::Database& db, const QVariantList& periodParams, const InvoiceReadSplit& split) {
    const int parts = db::partsOfRead(db, split.parts);
    const qlonglong longList = std::max<qsizetype>(split.longList, 1);
    if (parts < 2)
        return {};
    // Counted only as far as a long list: the count of a year's documents would cost a tenth of the list.
    const QString period =
        QStringLiteral("FROM stkfis f WHERE f.SIRKOD = ? AND f.FISTUR = ? AND f.FISTAR BETWEEN ? AND ?");
    db::Query probe =
        db.exec(QStringLiteral(
                    "SELECT (SELECT COUNT(*) FROM (SELECT 1 %1 LIMIT ?) counted), (SELECT f.FISNO %1 ORDER "
                    "BY f.FISTAR, f.FISNO LIMIT 1), (SELECT f.FISNO %1 ORDER BY f.FISTAR DESC, f.FISNO DESC "
                    "LIMIT 1)")
                    .arg(period),
                QVariantList(periodParams) << longList << periodParams << periodParams);
    if (!probe.next() || probe.value(0).toLongLong() < longList)
        return {};
    const double first = std::min(probe.value(1).toDouble(), probe.value(2).toDouble());
    const double last = std::max(probe.value(1).toDouble(), probe.value(2).toDouble());
    if (!(first < last))
        return {};
    QVariantList cuts;
    for (int i = 1; i < parts; ++i) cuts << first + (last - first) * double(i) / double(parts);
    return cuts;
}

// The parts' rows in the list's order, and the summaries added up in that order.
InvoiceList merged(std::vector<ListedPart>& parts) {
    std::size_t total = 0;
    for (const ListedPart& part : parts) total += part.rows.size();
    InvoiceList list;
    list.rows.reserve(total);
    TaxSummaryBuilder vat;
    TaxSummaryBuilder special;
    std::vector<std::size_t> next(parts.size(), 0);
    for (std::size_t n = 0; n < total; ++n) {
        std::size_t from = parts.size();
        for (std::size_t p = 0; p < parts.size(); ++p)
            if (next[p] < parts[p].rows.size() &&
                (from == parts.size() || parts[p].places[next[p]] < parts[from].places[next[from]]))
                from = p;
        ListedPart& part = parts[from];
        const std::size_t row = next[from]++;
        list.rows.push_back(std::move(part.rows[row]));
        const auto rowSlots = [row](const std::vector<SlotFigures>& figures,
                                    const std::vector<std::uint32_t>& ends) {
            const std::size_t begin = row == 0 ? 0 : ends[row - 1];
            return std::span<const SlotFigures>(figures.data() + begin, ends[row] - begin);
        };
        vat.add(rowSlots(part.vat, part.vatEnds));
        special.add(rowSlots(part.special, part.specialEnds));
    }
    list.vat = vat.rows(QStringLiteral("KDV MATRAHI"), QStringLiteral("ACIKLAMA"), QStringLiteral("KDV"),
                        QStringLiteral("KDVMAT"), QStringLiteral("KDVTUT"));
    list.specialTax =
        special.rows(QStringLiteral("OTV MATRAHI"), QStringLiteral("ACIKLAMA"), QStringLiteral("OTV"),
                     QStringLiteral("OTVMATRAHI"), QStringLiteral("OTVTUTARI"));
    return list;
}

}  // namespace

const QStringList& invoiceFields() {
    static const QStringList fields{QStringLiteral("SIRKOD"),
                                    QStringLiteral("FISTUR"),
                                    QStringLiteral("FISTAR"),
                                    QStringLiteral("FATNO"),
                                    QStringLiteral("FIRKOD"),
                                    QStringLiteral("FIRMAADI"),
                                    QStringLiteral("FISTUT"),
                                    QStringLiteral("ISKTUT"),
                                    QStringLiteral("NETFISTUT"),
                                    QStringLiteral("OTVTOPLAMI"),
                                    QStringLiteral("KDVTUT"),
                                    QStringLiteral("GENTUT"),
                                    QStringLiteral("VADETAR"),
                                    QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("USER"),
                                    QStringLiteral("KULADI"),
                                    QStringLiteral("HESAPTURU"),
                                    QStringLiteral("FIRMAGRUPKODU"),
                                    QStringLiteral("FIRMAALTGRUPKODU"),
                                    QStringLiteral("FIRMAALTGRUPKODU1"),
                                    QStringLiteral("FIRMAALTGRUPKODU2"),
                                    QStringLiteral("SATICIKODU"),
                                    QStringLiteral("IPTAL"),
                                    QStringLiteral("IPTALDURUMU")};
    return fields;
}

QString cancelledMarkColumn(const QString& alias) {
    return QStringLiteral("IF(COALESCE(%1.IPTAL, 0) = 1, '%2', '')").arg(alias, cancelledMark());
}

const QString& cancelledMark() {
    static const QString mark = QStringLiteral("İPTAL");
    return mark;
}

InvoiceList readInvoices(db::Database& db, const InvoiceStatement& statement,
                         const report_form::Advance& advance, const InvoiceReadSplit& split) {
    // The header's columns the list shows and prints and its tax summaries read, not the whole header: a
    // year's invoices are many, and their other hundred columns cost more to carry than the rest of the work.
    // The server sorts the documents with the columns read, not by the rows' places alone: too wide for its
    // default (the description and the account's name at their longest), a sort by places reads every
    // document again afterwards, one by one, two fifths of a year's listing.
    const QString select = QStringLiteral("SET STATEMENT max_length_for_sort_data = 8192 FOR SELECT ") +
                           invoiceColumns().select + statement.conditions;
    // Documents of one day and number come by their own numbers, the same in every listing: the summaries
    // add up slot by slot in list order.
    const QString order = QStringLiteral(" ORDER BY f.SIRKOD, f.FISTAR, f.FATNO, f.FISNO");

    std::vector<ListedPart> parts;
    const QVariantList cuts = partCuts(db, statement.period, split);
    if (cuts.isEmpty()) {
        parts.resize(1);
        readPart(db, select + order, statement.params, parts[0], advance);
    } else {
        // A long list is read in parts at once, each on a connection of its own, split by the documents'
        // own numbers (no save changes them, so every document is read once), then put in order here.
        parts.resize(cuts.size() + 1);
        db::runOnOwnConnections(
            db.settings(), int(parts.size()),
            [&](int part, db::Database& connection) {
                QString bounded = select;
                QVariantList partParams = statement.params;
                db::narrowToPart(bounded, partParams, QStringLiteral("f.FISNO"), cuts, part);
                readPart(connection, bounded + order, partParams, parts[std::size_t(part)], {});
            },
            [&](int part) {
                if (advance)
                    advance(part + 1, qsizetype(parts.size()));
            });
    }
    return merged(parts);
}

}  // namespace zitra::reports
