/*
 * Checks the header of a quality test, fetches the questions of its definition and judges the
 * readings typed against them. A refusal comes back as a message plus the field it concerns, and
 * an empty optional means the step may go on. The checks run in a fixed order and stop at the
 * first problem, so the user sees one message at a time. Verdicts are written into the line rows
 * themselves: judgeReadings runs readingEvaluate over the lines and derives the result of the
 * whole test from the CEVAP texts it leaves there.
 */
#include "planning/quality_tests.h"

#include "db/db_error.h"
#include "db/row_values.h"
#include "money/rounding.h"
#include "text/source_text.h"

namespace zitra::planning {

namespace {

using text::s;

QualityOutcome qualityRefusal(const char* message, const char* field = "") {
    return {s(message), s(field)};
}

// A box's text that counts as filled: neither empty nor "0".
bool qualityFilled(const QualityRow& row, const char* column) {
    // Only the exact text "0" counts as empty besides blank text: a numeric 0 turns into "0" and
    // is caught, while a typed "0,00" counts as filled.
    const QString value = row.value(s(column)).toString().trimmed();
    return !value.isEmpty() && value != QLatin1String("0");
}

}  // namespace

QString qualityType(QualityKind kind) {
    switch (kind) {
        case QualityKind::ProductionTest:
            return QStringLiteral("1");
        case QualityKind::PurchaseTest:
            return QStringLiteral("2");
        // Definitions have no test type, so they fall through to the empty string below.
        case QualityKind::Definition:
            break;
    }
    return {};
}

// Every kind but PurchaseTest takes the production path, which needs the sample amount and the
// score. A purchase test needs one of its three document numbers (any one is enough) and the
// supplier before those.
std::optional<QualityOutcome> qualityTestSaveRefusal(const QualityRow& h, QualityKind kind) {
    if (kind == QualityKind::PurchaseTest) {
        if (!qualityFilled(h, "SIPARISNO") && !qualityFilled(h, "IRSNO") && !qualityFilled(h, "FATURANO"))
            return qualityRefusal("Sipariş No,İrsaliye No,Fatura No Alanlarından en az  biri  girilmelidir",
                                  "FIRKOD");
        if (!qualityFilled(h, "FIRKOD"))
            return qualityRefusal("Tedarikçi Kodu veya Adı Boş olamaz", "FIRKOD");
        if (!qualityFilled(h, "NUMUNEMIKTARI"))
            return qualityRefusal("Numune  Miktarı Girmelisiniz", "NUMUNEMIKTARI");
    } else if (!qualityFilled(h, "NUMUNEMIKTARI")) {
        return qualityRefusal("Numune Miktarı Girmelisiniz", "NUMUNEMIKTARI");
    }
    if (!qualityFilled(h, "KALITEPUANI"))
        return qualityRefusal("Kalite Kontrol Puanını Giriniz!", "KALITEPUANI");
    return std::nullopt;
}

// Every line judged from its reading, in line order: an unmeasured line before any failing one refuses the
// save; the first failing line fails the test.
std::optional<QualityOutcome> judgeReadings(std::vector<QualityRow>& lines, QString& result) {
    // Set before the loop, so `result` already reads as passed when an unmeasured line refuses the
    // save; look at the returned refusal before using it. Readings judged pass, fail, 0 give
    // GEÇEMEDİ without a refusal, because the loop stops at the failure; pass, 0, fail is refused
    // at the second line.
    result = s("GEÇTİ");
    for (QualityRow& line : lines) {
        readingEvaluate(line);
        if (db::number(line, "NOMINALDEGER") == 0)
            return qualityRefusal("Lütfen Testi Tamalayınız", "grid");
        // This must match, letter for letter, the text readingEvaluate stores for a failed line;
        // the test's own result uses the capitalised spelling.
        if (line.value(QStringLiteral("CEVAP")).toString() == s("Geçemedi")) {
            result = s("GEÇEMEDİ");
            break;
        }
    }
    // Lines after the failing one are judged as well, so each shows its own verdict.
    for (QualityRow& line : lines) readingEvaluate(line);
    return std::nullopt;
}

// The slip number is checked first and must be above 0. Production tests then also need a lot
// number and a sample amount, purchase tests a date and one of the three document numbers.
std::optional<QualityOutcome> qualityLineEntryRefusal(const QualityRow& h, QualityKind kind) {
    if (db::number(h, "FISNO") <= 0)
        return qualityRefusal(
            "İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  "
            "Enter tuşu ile devam ediniz",
            "FISNO");
    if (kind == QualityKind::ProductionTest && !qualityFilled(h, "PARTINO"))
        return qualityRefusal("Partino Girmelisiniz", "PARTINO");
    if (db::blank(h, "MALZEMEKODU"))
        return qualityRefusal("Malzeme Kodu Girmelisiniz", "MALZEMEKODU");
    if (db::blank(h, "MALZEMEADI"))
        return qualityRefusal("Malzeme Adı Girmelisiniz", "MALZEMEADI");
    if (kind == QualityKind::ProductionTest && db::blank(h, "NUMUNEMIKTARI"))
        return qualityRefusal("Numune Miktarı Giriniz ", "NUMUNEMIKTARI");
    if (kind == QualityKind::PurchaseTest) {
        if (db::blank(h, "FISTAR"))
            return qualityRefusal("Belge Tarihini Girmelisiniz", "FISTAR");
        if (db::blank(h, "SIPARISNO") && db::blank(h, "IRSNO") && db::blank(h, "FATURANO"))
            return qualityRefusal("Sipariş No,İrsaliye No,Fatura No alanlarında en az biri dolu olmalıdır",
                                  "SIPARISNO");
    }
    return std::nullopt;
}

// `questions` is replaced only when the query succeeds: a missing material or a database error
// leaves it as it was, and a definition without rows leaves it empty. The test's TESTKODU is
// matched against the definition's FISNO.
std::optional<QualityOutcome> definitionQuestions(db::Database& db, const QualityLogin& login,
                                                  const QualityRow& test,
                                                  std::vector<QVariantMap>& questions) {
    if (!qualityFilled(test, "MALZEMEKODU"))
        return qualityRefusal("Teste Tabi Edeceğiniz Malzemeyi Seçmelisiniz", "MALZEMEKODU");
    try {
        questions =
            db.rows(QStringLiteral(
                        "SELECT SORU, MINDEGER, MAXDEGER, ARTIDEGER, EKSIDEGER FROM malzemekalitedetay "
                        "WHERE SIRKOD = ? AND MALZEMEKODU = ? AND DONEM = ? AND DONEMKODU = ? AND FISNO = ? "
                        "ORDER BY SIRA"),
                    {login.company, test.value(QStringLiteral("MALZEMEKODU")), login.period, login.periodCode,
                     test.value(QStringLiteral("TESTKODU"))});
    } catch (const db::DbError& error) {
        // The third value is set only here, which tells a database error apart from a refusal over
        // the user's input.
        return QualityOutcome{error.message(), {}, true};
    }
    if (questions.empty())
        return qualityRefusal("Seçilen Mazlemeye Bağlı Test Bulunamadı", "MALZEMEKODU");
    return std::nullopt;
}

void readingEvaluate(QualityRow& line) {
    const double n = db::number(line, "NOMINALDEGER");
    const double low = db::number(line, "MINDEGER");
    const double high = db::number(line, "MAXDEGER");
    if (n == 0) {
        line.insert(QStringLiteral("CEVAP"), QString());
        return;
    }
    // Both limits are inclusive. The two tolerance amounts are written only further down, for a
    // reading outside the limits.
    if (low <= n && n <= high) {
        line.insert(QStringLiteral("CEVAP"), s("Geçti"));
        return;
    }
    const long double reading = n;
    // ARTIDEGER is a percentage: a reading of 100 with 5 becomes 105, so with limits 103 to 110
    // the line passes although 100 itself lies below them.
    const double raised = double(reading * db::number(line, "ARTIDEGER") / 100 + reading);
    // The deduction in ten-thousandths, a tie (as the decimal figures make it) going to the even count.
    const long double deduction = money::roundScaled(reading * db::number(line, "EKSIDEGER") / 100 * 10000,
                                                     money::RoundingMode::HalfEven);
    // Reading 0.05 with EKSIDEGER 0.3 deducts 1.5 ten-thousandths, rounded to 2, and stores (500 -
    // 2) / 10000 = 0.0498. With 0.5 the deduction is 2.5, which also rounds to 2.
    const double lowered = double(reading * 10000 - deduction) / 10000.0;
    db::put(line, "ARTIDEGERMIKTARI", raised);
    db::put(line, "EKSIDEGERMIKTARI", lowered);
    const double judged = raised;
    line.insert(QStringLiteral("CEVAP"), low <= judged && judged <= high ? s("Geçti") : s("Geçemedi"));
}

}  // namespace zitra::planning
