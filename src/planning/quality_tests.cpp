#include "planning/quality_tests.h"

#include <algorithm>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "money/rounding.h"
#include "text/source_text.h"

namespace zitra::planning {

namespace {

using text::s;

struct QualityTables {
    QString header;
    QString lines;
    QStringList key;
};

QualityTables tablesOf(QualityKind) {
    return {QStringLiteral("kalitekontroltestana"), QStringLiteral("kalitekontroltestdetay"),
            text::words("SIRKOD FISNO TURU DONEM DONEMKODU")};
}

// The company, period keys and kind every header and line is stamped with.
void stampScope(QualityRow& row, const QualityLogin& login, QualityKind kind) {
    row.insert(QStringLiteral("SIRKOD"), login.company);
    row.insert(QStringLiteral("DONEM"), login.period);
    row.insert(QStringLiteral("DONEMKODU"), login.periodCode);
    row.insert(QStringLiteral("TURU"), qualityType(kind));
}

db::NumberSeries seriesOf(const QualityLogin& login, QualityKind kind) {
    return {tablesOf(kind).header,
            QStringLiteral("FISNO"),
            {{"SIRKOD", login.company},
             {"DONEM", login.period},
             {"DONEMKODU", login.periodCode},
             {"TURU", qualityType(kind)}}};
}

QualityOutcome qualityRefusal(const char* message, const char* field = "") {
    return {s(message), s(field)};
}

// A box's text that counts as filled: neither empty nor "0".
bool filled(const QualityRow& row, const char* column) {
    const QString value = row.value(s(column)).toString().trimmed();
    return !value.isEmpty() && value != QLatin1String("0");
}

QString cutUser(const QString& code) {
    return code.left(3);
}

std::optional<QualityOutcome> testSaveRefusal(const QualityDocument& doc) {
    const QualityRow& h = doc.header;
    if (doc.kind == QualityKind::PurchaseTest) {
        if (!filled(h, "SIPARISNO") && !filled(h, "IRSNO") && !filled(h, "FATURANO"))
            return qualityRefusal("Sipariş No,İrsaliye No,Fatura No Alanlarından en az  biri  girilmelidir",
                                  "FIRKOD");
        if (!filled(h, "FIRKOD"))
            return qualityRefusal("Tedarikçi Kodu veya Adı Boş olamaz", "FIRKOD");
        if (!filled(h, "NUMUNEMIKTARI"))
            return qualityRefusal("Numune  Miktarı Girmelisiniz", "NUMUNEMIKTARI");
    } else if (!filled(h, "NUMUNEMIKTARI")) {
        return qualityRefusal("Numune Miktarı Girmelisiniz", "NUMUNEMIKTARI");
    }
    if (!filled(h, "KALITEPUANI"))
        return qualityRefusal("Kalite Kontrol Puanını Giriniz!", "KALITEPUANI");
    return std::nullopt;
}

// Every line judged from its reading, in line order: an unmeasured line before any failing one refuses the
// save; the first failing line fails the test.
std::optional<QualityOutcome> judgeTest(QualityDocument& work) {
    QString result = s("GEÇTİ");
    for (QualityRow& line : work.lines) {
        readingEvaluate(line);
        if (db::number(line, "NOMINALDEGER") == 0)
            return qualityRefusal("Lütfen Testi Tamalayınız", "grid");
        if (line.value(QStringLiteral("CEVAP")).toString() == s("Geçemedi")) {
            result = s("GEÇEMEDİ");
            break;
        }
    }
    // Lines after the failing one are judged as well, so each shows its own verdict.
    for (QualityRow& line : work.lines) readingEvaluate(line);
    work.header.insert(QStringLiteral("SONUC"), result);
    return std::nullopt;
}

void stampQualityLines(QualityDocument& work, const QualityLogin& login) {
    static const QStringList copies =
        text::words("FISNO TARIH PARTINO TESTKODU TESTADI MALZEMEKODU MALZEMEADI");
    for (QualityRow& line : work.lines) {
        stampScope(line, login, work.kind);
        for (const QString& column : copies) line.insert(column, work.header.value(column));
        if (work.kind == QualityKind::PurchaseTest)
            line.remove(QStringLiteral("PARTINO"));
        line.insert(QStringLiteral("USER"), cutUser(login.userCode));
    }
}

void writeQualityHeader(db::Database& db, const QualityLogin& login, QualityDocument& work) {
    const QualityTables t = tablesOf(work.kind);
    const auto stored = store::lockCounter(db, t.header, t.key, work.header);
    if (work.reserved || work.saved) {
        if (!stored)
            throw db::StaleWindow();
        db::requireUnchangedSince(*stored, work.counter);
        store::updateGuarded(db, t.header, t.key, work.header);
        return;
    }
    work.header.insert(s(db::kChangeCounterColumn), 0);
    db::insertAtOrNext(db, seriesOf(login, work.kind), db::number(work.header, "FISNO"), [&](double free) {
        work.header.insert(QStringLiteral("FISNO"), free);
        store::insertPresent(db, t.header, work.header);
    });
}

}  // namespace

QString qualityType(QualityKind kind) {
    switch (kind) {
        case QualityKind::ProductionTest:
            return QStringLiteral("1");
        case QualityKind::PurchaseTest:
            return QStringLiteral("2");
        case QualityKind::Definition:
            break;
    }
    return {};
}

QualityDocument blankQuality(QualityKind kind, const QualityLogin& login) {
    QualityDocument doc;
    doc.kind = kind;
    stampScope(doc.header, login, kind);
    doc.header.insert(QStringLiteral("USER"), cutUser(login.userCode));
    doc.header.insert(QStringLiteral("USERADI"), login.userName);
    doc.header.insert(QStringLiteral("TARIH"), login.workDate);
    return doc;
}

QualityOutcome assignQualityNumber(db::Database& db, const QualityLogin& login, QualityDocument& doc) {
    const QualityTables t = tablesOf(doc.kind);
    QualityDocument work = doc;
    stampScope(work.header, login, work.kind);
    work.header.insert(QStringLiteral("USER"), cutUser(login.userCode));
    work.header.insert(s(db::kChangeCounterColumn), 0);
    const QualityOutcome outcome = store::inTransaction(db, [&] {
        db::insertWithNextNumber(db, seriesOf(login, work.kind), [&](double free) {
            work.header.insert(QStringLiteral("FISNO"), free);
            store::insertPresent(db, t.header, work.header);
        });
        work.counter = store::lockCounter(db, t.header, t.key, work.header).value_or(QVariant());
    });
    if (!outcome.done())
        return outcome;
    work.reserved = true;
    doc = std::move(work);
    return {};
}

std::optional<QualityDocument> openQuality(db::Database& db, const QualityLogin& login, QualityKind kind,
                                           double number) {
    const QualityTables t = tablesOf(kind);
    QualityRow key;
    stampScope(key, login, kind);
    key.insert(QStringLiteral("FISNO"), number);
    const auto headers = store::rowsOf(db, t.header, t.key, key, QStringLiteral("FISNO"));
    if (headers.empty())
        return std::nullopt;
    QualityDocument doc;
    doc.kind = kind;
    doc.header = headers.front();
    doc.counter = doc.header.value(s(db::kChangeCounterColumn));
    doc.lines = store::rowsOf(db, t.lines, t.key, key, QStringLiteral("SIRA"));
    doc.opened = doc.lines;
    doc.saved = true;
    return doc;
}

bool anyQualityStored(db::Database& db, const QualityLogin& login, QualityKind kind) {
    return db::nextNumber(db, seriesOf(login, kind)) > 1;
}

QualityRow newQualityLine(const QualityDocument& doc, const QualityLogin& login) {
    double highest = 0;
    for (const QualityRow& line : doc.lines) highest = std::max(highest, db::number(line, "SIRA"));
    QualityRow line;
    stampScope(line, login, doc.kind);
    line.insert(QStringLiteral("FISNO"), doc.header.value(QStringLiteral("FISNO")));
    line.insert(QStringLiteral("SIRA"), highest + 1);
    line.insert(QStringLiteral("USER"), cutUser(login.userCode));
    QStringList copies = text::words("MALZEMEKODU MALZEMEADI TESTADI TARIH TESTKODU");
    if (doc.kind == QualityKind::ProductionTest)
        copies << text::words("BOLUM ISYERI PARTINO");
    for (const QString& column : copies) line.insert(column, doc.header.value(column));
    return line;
}

std::optional<QualityOutcome> qualityLineEntryRefusal(const QualityDocument& doc) {
    const QualityRow& h = doc.header;
    if (db::number(h, "FISNO") <= 0)
        return qualityRefusal(
            "İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  "
            "Enter tuşu ile devam ediniz",
            "FISNO");
    if (doc.kind == QualityKind::ProductionTest && !filled(h, "PARTINO"))
        return qualityRefusal("Partino Girmelisiniz", "PARTINO");
    if (db::blank(h, "MALZEMEKODU"))
        return qualityRefusal("Malzeme Kodu Girmelisiniz", "MALZEMEKODU");
    if (db::blank(h, "MALZEMEADI"))
        return qualityRefusal("Malzeme Adı Girmelisiniz", "MALZEMEADI");
    if (doc.kind == QualityKind::ProductionTest && db::blank(h, "NUMUNEMIKTARI"))
        return qualityRefusal("Numune Miktarı Giriniz ", "NUMUNEMIKTARI");
    if (doc.kind == QualityKind::PurchaseTest) {
        if (db::blank(h, "FISTAR"))
            return qualityRefusal("Belge Tarihini Girmelisiniz", "FISTAR");
        if (db::blank(h, "SIPARISNO") && db::blank(h, "IRSNO") && db::blank(h, "FATURANO"))
            return qualityRefusal("Sipariş No,İrsaliye No,Fatura No alanlarında en az biri dolu olmalıdır",
                                  "SIPARISNO");
    }
    return std::nullopt;
}

QualityOutcome copyDefinitionLines(db::Database& db, const QualityLogin& login, QualityDocument& test) {
    if (!filled(test.header, "MALZEMEKODU"))
        return qualityRefusal("Teste Tabi Edeceğiniz Malzemeyi Seçmelisiniz", "MALZEMEKODU");
    std::vector<QVariantMap> questions;
    try {
        questions =
            db.rows(QStringLiteral(
                        "SELECT SORU, MINDEGER, MAXDEGER, ARTIDEGER, EKSIDEGER FROM malzemekalitedetay "
                        "WHERE SIRKOD = ? AND MALZEMEKODU = ? AND DONEM = ? AND DONEMKODU = ? AND FISNO = ? "
                        "ORDER BY SIRA"),
                    {login.company, test.header.value(QStringLiteral("MALZEMEKODU")), login.period,
                     login.periodCode, test.header.value(QStringLiteral("TESTKODU"))});
    } catch (const db::DbError& error) {
        return {error.message(), {}, true};
    }
    if (questions.empty())
        return qualityRefusal("Seçilen Mazlemeye Bağlı Test Bulunamadı", "MALZEMEKODU");
    if (!test.lines.empty())
        return {};
    for (const QVariantMap& question : questions) {
        QualityRow line = newQualityLine(test, login);
        line.insert(question);
        test.lines.push_back(line);
    }
    return {};
}

void readingEvaluate(QualityRow& line) {
    const double n = db::number(line, "NOMINALDEGER");
    const double low = db::number(line, "MINDEGER");
    const double high = db::number(line, "MAXDEGER");
    if (n == 0) {
        line.insert(QStringLiteral("CEVAP"), QString());
        return;
    }
    if (low <= n && n <= high) {
        line.insert(QStringLiteral("CEVAP"), s("Geçti"));
        return;
    }
    const long double reading = n;
    const double raised = double(reading * db::number(line, "ARTIDEGER") / 100 + reading);
    // The deduction in ten-thousandths, a tie (as the decimal figures make it) going to the even count.
    const long double deduction = money::roundScaled(reading * db::number(line, "EKSIDEGER") / 100 * 10000,
                                                     money::RoundingMode::HalfEven);
    const double lowered = double(reading * 10000 - deduction) / 10000.0;
    db::put(line, "ARTIDEGERMIKTARI", raised);
    db::put(line, "EKSIDEGERMIKTARI", lowered);
    const double judged = raised;
    line.insert(QStringLiteral("CEVAP"), low <= judged && judged <= high ? s("Geçti") : s("Geçemedi"));
}

QualityOutcome saveQuality(db::Database& db, const QualityLogin& login, QualityDocument& doc) {
    if (const auto refusal = testSaveRefusal(doc))
        return *refusal;
    QualityDocument work = doc;
    // A line without a question is no question of the test: it goes before anything is judged.
    work.lines.erase(std::remove_if(work.lines.begin(), work.lines.end(),
                                    [](const QualityRow& line) { return db::blank(line, "SORU"); }),
                     work.lines.end());
    if (work.lines.empty())
        return qualityRefusal("Ekranda Bilgi Yok", "grid");
    if (db::number(work.header, "FISNO") <= 0)
        return qualityRefusal(
            "İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  "
            "Enter tuşu ile devam ediniz",
            "FISNO");
    if (const auto refusal = judgeTest(work))
        return *refusal;
    stampScope(work.header, login, work.kind);
    work.header.insert(QStringLiteral("USER"), cutUser(login.userCode));
    work.header.insert(QStringLiteral("USERADI"), login.userName);
    work.header.insert(QStringLiteral("TARIH"), login.workDate);
    const QualityTables t = tablesOf(work.kind);
    const QualityOutcome outcome = store::inTransaction(db, [&] {
        writeQualityHeader(db, login, work);
        stampQualityLines(work, login);
        store::replaceLines(db, t.lines, t.key, work.header, work.lines);
        if (work.kind == QualityKind::ProductionTest)
            db.exec(QStringLiteral("UPDATE stok SET KALITEPUANI = ? WHERE SIRKOD = ? AND KODU = ?"),
                    {work.header.value(QStringLiteral("KALITEPUANI")).toInt(), login.company,
                     work.header.value(QStringLiteral("MALZEMEKODU"))});
        work.counter = store::lockCounter(db, t.header, t.key, work.header).value_or(QVariant());
    });
    if (!outcome.done())
        return outcome;
    work.saved = true;
    work.opened = work.lines;
    doc = std::move(work);
    return {};
}

QualityOutcome deleteQuality(db::Database& db, const QualityLogin& login, QualityDocument& doc) {
    if (!doc.reserved && !doc.saved) {
        doc = blankQuality(doc.kind, login);
        return {};
    }
    const QualityTables t = tablesOf(doc.kind);
    const QualityOutcome outcome = store::inTransaction(db, [&] {
        const auto stored = store::lockCounter(db, t.header, t.key, doc.header);
        if (!stored)
            return;
        db::requireUnchangedSince(*stored, doc.counter);
        store::replaceLines(db, t.lines, t.key, doc.header, {});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.header, store::keyWhere(t.key)),
                store::keyValues(doc.header, t.key));
    });
    if (outcome.done())
        doc = blankQuality(doc.kind, login);
    return outcome;
}

void dropQualityReservation(db::Database& db, const QualityLogin& login, const QualityDocument& doc) {
    if (!doc.reserved || doc.saved)
        return;
    const QualityTables t = tablesOf(doc.kind);
    QualityRow key = doc.header;
    stampScope(key, login, doc.kind);
    store::inTransaction(db, [&] {
        const auto stored = store::lockCounter(db, t.header, t.key, key);
        // Only the untouched reservation goes: a header another window saved meanwhile stays.
        if (!stored || !db::unchangedSince(*stored, doc.counter))
            return;
        store::replaceLines(db, t.lines, t.key, key, {});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.header, store::keyWhere(t.key)),
                store::keyValues(key, t.key));
    });
}

}  // namespace zitra::planning
