#include "loading/order_save.h"

#include "db/header_reservation.h"
#include "db/numbering.h"
#include "loading/slip_store.h"
#include "loading/write_steps.h"
#include "text/source_text.h"

namespace zitra::loading {

using namespace write_steps;

namespace {

using text::s;

const QString kHeader = QStringLiteral("n_umemrifis");
const QString kLines = QStringLiteral("n_umemridetay");

// The header columns a window writes: all but the row number the server gives and the counter.
QStringList orderHeaderColumns(db::Database& db) {
    QStringList columns = storedColumns(db, kHeader);
    columns.removeAll(QStringLiteral("IDNO"));
    columns.removeAll(s(db::kChangeCounterColumn));
    return columns;
}

// The header row under the number, locked; none when no order holds it.
std::optional<QVariantMap> lockOrder(db::Database& db, const QString& company, double number) {
    const auto rows =
        db.rows(QStringLiteral("SELECT SURUM FROM n_umemrifis WHERE SIRKOD = ? AND FISNO = ? FOR UPDATE"),
                {company, number});
    return rows.empty() ? std::nullopt : std::optional<QVariantMap>(rows.front());
}

QString takenMessage(double number) {
    return numberText(number) + QStringLiteral("    Nolu Belge Daha Önce Kullanılmıştır");
}

// The header stored under the shown number: the window's own row is checked unchanged and updated; a new
// number is inserted, refused when another order holds it. A new order that has no stored row yet takes the
// next free number when its proposed one was taken meanwhile (`moveOnWhenTaken`).
void storeHeader(db::Database& db, const SlipUser& user, LoadingOrder& order, bool moveOnWhenTaken) {
    SlipRow& header = order.header;
    header.insert("SIRKOD", user.company);
    const double number = num(header, "FISNO");
    const bool own = order.state != SlipState::New && order.storedNumber == number;
    const std::optional<QVariantMap> stored = lockOrder(db, user.company, number);
    if (own) {
        if (!stored)
            throw db::StaleWindow();
        db::requireUnchangedSince(stored->value(s(db::kChangeCounterColumn)), order.counter);
        QStringList sets;
        QVariantList values;
        for (const QString& column : orderHeaderColumns(db)) {
            sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
            values << header.value(column);
        }
        sets << db::raisedChangeCounter();
        values << user.company << number;
        db.exec(
            QStringLiteral("UPDATE n_umemrifis SET %1 WHERE SIRKOD = ? AND FISNO = ?").arg(sets.join(", ")),
            values);
    } else if (stored && !moveOnWhenTaken) {
        throw Refusal{refused(takenMessage(number), "FISNO")};
    } else {
        header.insert(s(db::kChangeCounterColumn), 0);
        QStringList columns = orderHeaderColumns(db);
        columns << s(db::kChangeCounterColumn);
        db::insertAtOrNext(db, db::NumberSeries{kHeader, "FISNO", {{"SIRKOD", user.company}}}, number,
                           [&](double free) {
                               header.insert("FISNO", free);
                               db::insertRow(db, kHeader, columns, header);
                           });
    }
    order.counter = db.scalar(QStringLiteral("SELECT SURUM FROM n_umemrifis WHERE SIRKOD = ? AND FISNO = ?"),
                              {user.company, header.value("FISNO")});
    order.storedNumber = num(header, "FISNO");
}

std::optional<SlipResult> checkOrder(db::Database& db, const SlipUser& user, LoadingOrder& work) {
    SlipRow& header = work.header;
    if (num(header, "FISNO") <= 0)
        return refused({}, "FISNO");
    static const std::pair<const char*, const char*> required[] = {
        {"PARTINO", "Parti No Belirtmediniz"},        {"SATISSEKLI", "Satış Şeklini Belirtmediniz"},
        {"FIRKOD", "Alıcı Bilgisi Girmediniz"},       {"NAKLIYECI", "Nakliyeci Bilgisi Girmediniz"},
        {"ARACPLAKA", "Araç Plakası Girmediniz"},     {"SOFORADI", "Soför Adı Girmediniz"},
        {"SOFORTELEFON", "Soför Telefonu Girmediniz"}};
    for (const auto& [column, message] : required)
        if (blank(header, column))
            return refused(QString::fromUtf8(message), s(column));
    if (work.lines.empty())
        return refused(QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız...."), "grid");
    if (work.currentLine == 0 && blank(work.lines.front(), "MALKODU"))
        return refused(QStringLiteral("Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz"), "grid");
    if (work.lines.size() > 1 && blank(work.lines.back(), "MALKODU") && blank(work.lines.back(), "MALADI"))
        work.lines.pop_back();
    QStringList codes;
    for (const SlipRow& line : work.lines) codes << text(line, "MALKODU").trimmed();
    const QHash<QString, QVariantMap> cards = stockCards(db, user.company, codes);
    for (SlipRow& line : work.lines) {
        const QString code = text(line, "MALKODU").trimmed();
        if (code.isEmpty() || code == QLatin1String("0"))
            return refused(QStringLiteral("Stok Belirtmediniz"), "grid");
        const auto card = cards.constFind(code);
        if (card == cards.constEnd())
            return refused(
                QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."),
                "grid");
        line.insert("MALKODU", card->value("KODU"));
        line.insert("MALADI", card->value("ADI"));
    }
    return std::nullopt;
}

// The header's copies on every line.
void stampLines(LoadingOrder& work) {
    for (SlipRow& line : work.lines)
        for (const char* column : {"FISNO", "FATNO", "SIRKOD", "TARIH", "DOVIZTURU", "FIRKOD", "FIRMAADI",
                                   "ADRESI", "SEHIR", "ULKE", "SATISSEKLI", "PARTINO", "NAKLIYECI",
                                   "ARACPLAKA", "SOFORADI", "SOFORTELEFON", "BASLAMATARIHI", "BITISTARIHI"})
            line.insert(s(column), work.header.value(s(column)));
}

}  // namespace

double nextOrderNumber(db::Database& db, const QString& company) {
    return db::nextNumber(db, db::NumberSeries{kHeader, QStringLiteral("FISNO"), {{"SIRKOD", company}}});
}

double nextOrderDocumentNumber(db::Database& db, const QString& company) {
    const QVariant last = db.scalar(
        QStringLiteral(
            "SELECT FATNO FROM n_umemrifis WHERE SIRKOD = ? ORDER BY TARIH DESC, FATNO DESC LIMIT 1"),
        {company});
    return last.toDouble() + 1;
}

std::optional<LoadingOrder> loadOrder(db::Database& db, const QString& company, double number) {
    const auto headers = db.rows(QStringLiteral("SELECT * FROM n_umemrifis WHERE SIRKOD = ? AND FISNO = ?"),
                                 {company, number});
    if (headers.empty())
        return std::nullopt;
    LoadingOrder order;
    order.header = headers.front();
    order.lines =
        db.rows(QStringLiteral("SELECT * FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = ? ORDER BY IDNO"),
                {company, number});
    order.state = SlipState::Saved;
    order.counter = order.header.value(s(db::kChangeCounterColumn));
    order.storedNumber = number;
    return order;
}

double highestOrderLine(db::Database& db, const QString& company, double number) {
    return db
        .scalar(
            QStringLiteral("SELECT COALESCE(MAX(IDNO), 0) FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = ?"),
            {company, number})
        .toDouble();
}

void applyOrderLineRule(SlipRow& line, const QString& field, const SlipRow& accepted) {
    if (field == QLatin1String("TUTARI")) {
        const double net = num(line, "NETKG");
        line.insert("FIYATI", net != 0 ? num(line, "TUTARI") / net : 0.0);
    } else if (field == QLatin1String("FIYATI") || field == QLatin1String("NETKG")) {
        line.insert("TUTARI", num(line, "NETKG") * num(line, "FIYATI"));
    } else if (field == QLatin1String("MALADI")) {
        line.insert("MALADI", accepted.value("MALADI"));
    }
}

void takeOrderItem(SlipRow& line, const QVariantMap& card) {
    const QString name = card.value("ADI").toString();
    if (text(line, "MALADI") != name) {
        line.insert("TUTARI", 0.0);
        line.insert("NETKG", 0.0);
    }
    line.insert("MALADI", name);
}

double orderTotal(const std::vector<SlipRow>& lines) {
    double total = 0;
    for (const SlipRow& line : lines) total += num(line, "TUTARI");
    return total;
}

SlipResult saveOrder(db::Database& db, const SlipUser& user, LoadingOrder& order) {
    LoadingOrder work = order;
    try {
        if (auto refusal = checkOrder(db, user, work))
            return *refusal;
    } catch (const db::DbError& error) {
        return failed(error);
    }
    const SlipResult result = inTransaction(db, [&] {
        storeHeader(db, user, work, work.state == SlipState::New);
        stampLines(work);
        // Every stored line of the order is replaced: lines deleted on screen go, and nothing is left out.
        replaceRows(db, kLines, user.company, num(work.header, "FISNO"), work.lines);
    });
    if (result.done()) {
        work.state = SlipState::Saved;
        order = std::move(work);
    }
    return result;
}

SlipResult deleteOrder(db::Database& db, const SlipUser& user, LoadingOrder& order) {
    if (order.state == SlipState::New)
        return {};
    const SlipResult result = inTransaction(db, [&] {
        const std::optional<QVariantMap> stored = lockOrder(db, user.company, order.storedNumber);
        if (!stored)
            throw db::StaleWindow();
        db::requireUnchangedSince(stored->value(s(db::kChangeCounterColumn)), order.counter);
        db.exec(QStringLiteral("DELETE FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = ?"),
                {user.company, order.storedNumber});
        db.exec(QStringLiteral("DELETE FROM n_umemrifis WHERE SIRKOD = ? AND FISNO = ?"),
                {user.company, order.storedNumber});
    });
    if (result.done()) {
        order.state = SlipState::New;
        order.lines.clear();
        order.storedNumber = 0;
    }
    return result;
}

SlipResult writeOrderHeader(db::Database& db, const SlipUser& user, LoadingOrder& order) {
    // A stored order shown under another number is written by its save alone.
    if (order.state != SlipState::New && order.storedNumber != num(order.header, "FISNO"))
        return {};
    LoadingOrder work = order;
    const SlipResult result =
        inTransaction(db, [&] { storeHeader(db, user, work, work.state == SlipState::New); });
    if (result.done()) {
        if (work.state == SlipState::New)
            work.state = SlipState::Reserved;
        order = std::move(work);
    }
    return result;
}

void dropOrderReservation(db::Database& db, const SlipUser& user, const LoadingOrder& order) {
    if (order.state != SlipState::Reserved)
        return;
    db.exec(QStringLiteral(
                "DELETE FROM n_umemrifis WHERE SIRKOD = ? AND FISNO = ? AND COALESCE(SURUM, 0) = ? AND "
                "NOT EXISTS (SELECT 1 FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = ?)"),
            {user.company, order.storedNumber, order.counter.toLongLong(), user.company, order.storedNumber});
}

}  // namespace zitra::loading
