/*
 * Turns document lines into a statement: a carried-forward row, one row per line of the period
 * with a running balance, and the totals. bookingOf decides from the line's type and the subject
 * whether a line enters, leaves or does not count, and supplies its caption. buildStatement first
 * makes all the rows and then runs over them a second time for the balance, so the carried-forward
 * row goes through the same arithmetic as the others. Balances are kept as exits minus entries and
 * shown as an amount without sign plus a letter for the side.
 */
#include "stock-reports/statement.h"

#include <optional>

#include "money/money.h"
#include "report_form/currency_totals.h"

namespace zitra::stock_reports {

using money::Money;

namespace {

// None is the default of a Booking; the movement tables use only Entry and Exit.
enum class Side { Entry, Exit, None };

struct Movement {
    int type;
    const char* caption;
    Side side;
};

// Used for items and warehouses; the first row with the line's type decides. Transfers (233) are
// absent on purpose of the lookup: an item statement finds no booking for them, and a warehouse
// statement handles them before it gets here.
const Movement kMovements[] = {
    {10, "Alış Faturası", Side::Entry},        {11, "Alış iade Faturası", Side::Exit},
    {15, "Devir Giriş Manuel", Side::Entry},   {20, "Satış Faturası", Side::Exit},
    {21, "Satış İade Faturası", Side::Entry},  {100, "Perakende Satış Faturası", Side::Exit},
    {200, "Bahçeden Giriş", Side::Entry},      {219, "Devir /Açılış Fişi", Side::Entry},
    {220, "Alış İrsaliyesi", Side::Entry},     {221, "Alış iade İrsaliyesi", Side::Exit},
    {222, "Satış İrsaliyesi", Side::Exit},     {223, "Satış İade İrsaliyesi", Side::Entry},
    {224, "Stok Giriş Fişi", Side::Entry},     {225, "Stok Çıkış Fişi", Side::Exit},
    {226, "Stok Sarf Çıkış Fişi", Side::Exit}, {227, "Stok Fire Fişi", Side::Exit},
    {228, "Stok Sair Çıkış Fişi", Side::Exit}, {229, "Stok Sair Giriş Fişi", Side::Entry},
    {232, "Üretimden Giriş", Side::Entry},
};

// A service is bought on the purchase, received and bank service invoices and sold on the sales and issued
// service invoices.
const Movement kServiceMovements[] = {
    {10, "ALINAN HİZMET", Side::Entry},        {20, "VERİLEN HİZMET", Side::Exit},
    {110, "ALINAN HİZMET", Side::Entry},       {120, "VERİLEN HİZMET", Side::Exit},
    {125, "BANKA ALINAN HİZMET", Side::Entry},
};

constexpr int kTransfer = 233;

struct Booking {
    QString caption;
    Side side = Side::None;
};

// How a line books in this statement. A transfer moves stock between two warehouses: in the warehouse
// statement it leaves its source and enters its target; for one item it changes nothing.
std::optional<Booking> bookingOf(const StatementLine& line, const StatementSubject& subject,
                                 std::optional<double> warehouse) {
    // Transfers go first because their side depends on the warehouse asked for, not on the type
    // alone. If the code was no number, `warehouse` is empty and a transfer falls through to
    // kMovements, which has no row for it.
    const bool ofWarehouse = subject.kind == StatementSubject::Kind::Warehouse;
    if (ofWarehouse && line.type == kTransfer && warehouse) {
        const bool out = line.warehouse == *warehouse;
        const bool in = line.entryWarehouse == *warehouse;
        // Equal flags mean that the transfer touches this warehouse at neither end or at both, so
        // its stock does not change. For warehouse 3, a transfer from 1 to 3 is an entry, from 3
        // to 1 an exit, and from 3 to 3 or from 1 to 2 nothing.
        if (out == in)
            return std::nullopt;
        return Booking{QStringLiteral("Ambar Transfer /Sevkiyat"), out ? Side::Exit : Side::Entry};
    }
    if (subject.kind == StatementSubject::Kind::Service) {
        for (const Movement& movement : kServiceMovements)
            if (movement.type == line.type)
                return Booking{QString::fromUtf8(movement.caption), movement.side};
        return std::nullopt;
    }
    for (const Movement& movement : kMovements)
        if (movement.type == line.type) {
            // Only the caption differs for the warehouse; the side is the same as in the table.
            if (ofWarehouse && line.type == 15)
                return Booking{QStringLiteral("Devir Giriş-Manuel"), Side::Entry};
            return Booking{QString::fromUtf8(movement.caption), movement.side};
        }
    return std::nullopt;
}

// A whole number is written without a fraction or exponent. Others get 15 significant digits, as
// Qt's default of 6 would shorten them. The text is cut to 10 characters, so 12345678901 becomes
// "1234567890".
QString documentNumber(double invoice) {
    const QString text = invoice == double(qint64(invoice)) ? QString::number(qint64(invoice))
                                                            : QString::number(invoice, 'g', 15);
    return text.left(10);
}

// Expects exits minus entries: "A" when more went out, "B" when more came in, "-" when they are
// equal.
QString sideOf(Money balance) {
    if (balance > Money())
        return QStringLiteral("A");
    if (balance < Money())
        return QStringLiteral("B");
    return QStringLiteral("-");
}

Money absolute(Money value) {
    return value < Money() ? -value : value;
}

// Puts in every field of the kind, so all rows have the same keys even where nothing is known. A
// null amount reads as 0 in the balance pass, which lets rows without a booking go through it
// unchanged.
QVariantMap emptyRow(const QDate& date, StatementSubject::Kind kind) {
    QVariantMap row;
    for (const QString& field : statementFields(kind)) row.insert(field, QVariant());
    row.insert(QStringLiteral("TARIH"), date);
    row.insert(QStringLiteral("ISARET"), 0.0);
    return row;
}

// Empty for items and services, and for a warehouse code that does not parse as a number. Blanks
// around the code are ignored, so " 3 " gives 3.
std::optional<double> warehouseNumber(const StatementSubject& subject) {
    if (subject.kind != StatementSubject::Kind::Warehouse)
        return std::nullopt;
    bool ok = false;
    const double number = subject.code.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

// The keys given to emptyRow and the dataset fields of the report both come from here, so the two
// stay in step.
QStringList statementFields(StatementSubject::Kind kind) {
    QStringList fields{"TARIH",    "BELGENO",   "ISLEMTURU",  "BORC",  "ALACAK", "BAKIYE",
                       "DBORC",    "DALACAK",   "DBAKIYE",    "DURUM", "DTURU",  "USER",
                       "ACIKLAMA", "TURU",      "VADETARIHI", "BNO",   "DNO",    "ISARET",
                       "FISTUR",   "VADEFARKI", "SAAT",       "FISNO", "FIRMA"};
    if (kind == StatementSubject::Kind::Warehouse)
        fields << QStringLiteral("MALADI");
    return fields;
}

const QStringList& statementTotalFields() {
    static const QStringList fields{QStringLiteral("DOVIZCINSI"), QStringLiteral("BORC"),
                                    QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                                    QStringLiteral("DURUM")};
    return fields;
}

const QStringList& statementSummaryFields() {
    static const QStringList fields{QStringLiteral("SIRKET"),      QStringLiteral("BASLANGICTARIHI"),
                                    QStringLiteral("BITISTARIHI"), QStringLiteral("CARIHESAPADI"),
                                    QStringLiteral("CARIKODU"),    QStringLiteral("YETKILI"),
                                    QStringLiteral("TELEFONU")};
    return fields;
}

StatementResult buildStatement(const std::vector<StatementLine>& before,
                               const std::vector<StatementLine>& within, const StatementSubject& subject,
                               const QDate& from) {
    const std::optional<double> warehouse = warehouseNumber(subject);
    const StatementSubject::Kind kind = subject.kind;
    // Entries and exits are summed apart, since the carried-forward row shows both sums and not
    // just their difference.
    Money carriedIn;
    Money carriedOut;
    for (const StatementLine& line : before) {
        const std::optional<Booking> booking = bookingOf(line, subject, warehouse);
        if (!booking || booking->side == Side::None)
            continue;
        (booking->side == Side::Entry ? carriedIn : carriedOut) += Money::fromDouble(line.quantity);
    }
    StatementResult result;
    // This row is made even when `before` is empty, with zeros, so the result has at least one
    // row.
    QVariantMap carried = emptyRow(from, kind);
    carried.insert(QStringLiteral("ISLEMTURU"), QStringLiteral("DEVREDEN DURUM"));
    carried.insert(QStringLiteral("BORC"), carriedIn.toDouble());
    carried.insert(QStringLiteral("ALACAK"), carriedOut.toDouble());
    carried.insert(QStringLiteral("VADEFARKI"), 0.0);
    for (const char* zero : {"DBORC", "DALACAK", "DBAKIYE"}) carried.insert(QString::fromLatin1(zero), 0.0);
    result.rows.push_back(std::move(carried));

    // Each line's row starts as a copy of one empty row: building the map field by field for each of
    // thousands of lines cost more than reading them.
    const QVariantMap blank = emptyRow(from, kind);
    // Keeps the order of `within`; the caller must pass the lines sorted, because the running
    // balance follows that order.
    for (const StatementLine& line : within) {
        QVariantMap row = blank;
        row.insert(QStringLiteral("TARIH"), line.date);
        row.insert(QStringLiteral("BELGENO"), documentNumber(line.invoice));
        // Without a booking the row keeps only its date and document number, and its empty amounts
        // leave the balance as it was.
        if (const std::optional<Booking> booking = bookingOf(line, subject, warehouse)) {
            row.insert(QStringLiteral("ISLEMTURU"), booking->caption);
            row.insert(QStringLiteral("FISNO"), line.slip);
            row.insert(QStringLiteral("FISTUR"), line.type);
            row.insert(QStringLiteral("TURU"), QString::number(line.type));
            row.insert(QStringLiteral("ACIKLAMA"), line.description);
            row.insert(QStringLiteral("FIRMA"), line.account);
            if (kind == StatementSubject::Kind::Warehouse)
                row.insert(QStringLiteral("MALADI"), line.itemName);
            const double quantity = Money::fromDouble(line.quantity).toDouble();
            if (booking->side == Side::Entry) {
                row.insert(QStringLiteral("BORC"), quantity);
            } else {
                // ISARET is 1 on exit rows and stays at the 0 set by emptyRow elsewhere.
                row.insert(QStringLiteral("ALACAK"), quantity);
                row.insert(QStringLiteral("ISARET"), 1.0);
            }
        }
        result.rows.push_back(std::move(row));
    }

    Money balance;
    Money totalIn;
    Money totalOut;
    // The first row is the carried-forward one, which opens the balance. With 100 in and 30 out
    // carried, the balance is -70, shown as 70 and "B"; an exit of 90 then makes it 20 and "A".
    for (QVariantMap& row : result.rows) {
        const Money in = Money::fromDouble(row.value(QStringLiteral("BORC")).toDouble()) +
                         Money::fromDouble(row.value(QStringLiteral("VADEFARKI")).toDouble());
        const Money out = Money::fromDouble(row.value(QStringLiteral("ALACAK")).toDouble());
        balance += out - in;
        totalIn += in;
        totalOut += out;
        row.insert(QStringLiteral("BAKIYE"), absolute(balance).toDouble());
        row.insert(QStringLiteral("DURUM"), sideOf(balance));
        row.insert(QStringLiteral("DBAKIYE"), 0.0);
    }
    // The sums include the carried-forward row, so this balance equals that of the last row. In
    // the example above: 100 in, 120 out, 20 and "A".
    result.totals.push_back({{QStringLiteral("DOVIZCINSI"), QStringLiteral("TOPLAMLAR")},
                             {QStringLiteral("BORC"), totalIn.toDouble()},
                             {QStringLiteral("ALACAK"), totalOut.toDouble()},
                             {QStringLiteral("BAKIYE"), absolute(totalOut - totalIn).toDouble()},
                             {QStringLiteral("DURUM"), sideOf(totalOut - totalIn)}});
    for (const QVariantMap& currency :
         report_form::currencyTotals(result.rows, QStringLiteral("DTURU"), {},
                                     {QStringLiteral("DBORC"), QStringLiteral("DALACAK")})) {
        const Money in = Money::fromDouble(currency.value(QStringLiteral("DBORC")).toDouble());
        const Money out = Money::fromDouble(currency.value(QStringLiteral("DALACAK")).toDouble());
        // BAKIYE has no sign, so the order of its subtraction does not matter; sideOf needs exits
        // minus entries, as in the rows.
        result.totals.push_back({{QStringLiteral("DOVIZCINSI"), currency.value(QStringLiteral("DTURU"))},
                                 {QStringLiteral("BORC"), in.toDouble()},
                                 {QStringLiteral("ALACAK"), out.toDouble()},
                                 {QStringLiteral("BAKIYE"), absolute(in - out).toDouble()},
                                 {QStringLiteral("DURUM"), sideOf(out - in)}});
    }
    return result;
}

}  // namespace zitra::stock_reports
