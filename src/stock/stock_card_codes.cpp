/*
 * Works out the code and main barcode a new stock card is offered, by taking the company's highest
 * stored number and adding one. The company's code type selects which column is counted and
 * whether a typed code must be numeric. Nothing here writes to the database, so a proposed number
 * is not reserved: generateBarcode looks its candidate up with barcodeHolder before putting it in
 * the card map.
 */
#include "stock/stock_card_codes.h"

#include <cmath>

#include "text/ean_check_digit.h"

namespace zitra::stock {

namespace {

const QString kFirstBarcode = QStringLiteral("961234543123");

double highest(db::Database& db, const QString& sql, const QString& company) {
    const QVariant value = db.scalar(sql, {company});
    // For a company without cards MAX gives NULL, which counts as 0 so that callers can add one
    // without a special case.
    return value.isNull() ? 0.0 : value.toDouble();
}

}  // namespace

// Rounds to the nearest integer first; QString::number on the double itself would turn 1234567
// into "1.23457e+06".
QString wholeNumberText(double value) {
    return QString::number(static_cast<qlonglong>(std::llround(value)));
}

QString stockCodeMode(db::Database& db, const QString& company) {
    return db.scalar(QStringLiteral("SELECT STOKKODUKONTROL FROM sirket WHERE SIRKOD = ?"), {company})
        .toString();
}

std::optional<QString> stockCodeRefusal(const QString& code, const QString& mode, bool scaleItem) {
    bool ok = true;
    if (mode == QLatin1String("BARKOD") || mode == QLatin1String("KOD") ||
        mode == QLatin1String("KOD-BARKOD"))
        code.toDouble(&ok);
    if (ok && scaleItem)
        code.toLongLong(&ok);
    if (ok)
        return std::nullopt;
    return QStringLiteral("'%1' geçerli bir sayı değil").arg(code);
}

CodeProposal scaleDefaults(const QString& code) {
    CodeProposal proposal;
    proposal.code = code;
    proposal.scaleItem = true;
    proposal.pluNo = code.mid(1, 4);
    proposal.department = QStringLiteral("1");
    proposal.unit = QStringLiteral("KG");
    return proposal;
}

CodeProposal proposeStockCode(db::Database& db, const QString& company, const QString& mode, bool scaleItem) {
    const bool known = mode == QLatin1String("KOD") || mode == QLatin1String("KOD-BARKOD") ||
                       mode == QLatin1String("BARKOD");
    if (!known)
        return {};
    if (scaleItem) {
        const double top = highest(db, QStringLiteral("SELECT MAX(BOY) FROM stok WHERE SIRKOD = ?"), company);
        // With 10024 as the highest, the code becomes "10025" and its PLU number "0025"; an empty
        // series starts at "10001", PLU "0001".
        return scaleDefaults(top >= 1 ? wholeNumberText(top + 1) : QStringLiteral("10001"));
    }
    CodeProposal proposal;
    if (mode == QLatin1String("BARKOD")) {
        proposal.code = barcodeCandidate(db, company);
    } else {
        const double top =
            highest(db, QStringLiteral("SELECT MAX(OZELKODU) FROM stok WHERE SIRKOD = ?"), company);
        proposal.code = wholeNumberText(top + 1);
    }
    return proposal;
}

QString barcodeCandidate(db::Database& db, const QString& company) {
    const double top =
        highest(db, QStringLiteral("SELECT BARKODU FROM stok WHERE SIRKOD = ? ORDER BY BARKODU DESC LIMIT 1"),
                company);
    // A company whose cards carry no barcode yet (highest 0) starts the series like an empty one.
    if (top < 1)
        return text::AppendEanCheckDigit(kFirstBarcode);
    // The 13th digit is a check digit, so only the first twelve are counted up: 961234543123
    // becomes 961234543124, and a new check digit is appended to that.
    const QString first12 = wholeNumberText(top).left(12);
    return text::AppendEanCheckDigit(QString::number(first12.toLongLong() + 1));
}

std::optional<QString> barcodeHolder(db::Database& db, const QString& company, double barcode) {
    const auto rows = db.rows(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND BARKODU = ? LIMIT 1"),
                              {company, barcode});
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(QStringLiteral("ADI")).toString();
}

}  // namespace zitra::stock

#include "session/form_context.h"

namespace zitra::stock {

bool generateBarcode(session::FormContext& ctx, QVariantMap& card, const QString& code, const QString& mode) {
    const QVariant shown = card.value(QStringLiteral("BARKODU"));
    if (!shown.isNull() && shown.toDouble() != 0)
        return false;
    db::Database& db = *ctx.database();
    const QString company = ctx.sirketBilgileri().SIRKOD;
    const QString candidate = barcodeCandidate(db, company);
    if (const auto holder = barcodeHolder(db, company, candidate.toDouble())) {
        ctx.prompter().information(candidate + QStringLiteral(" Nolu Barkod ") + *holder +
                                   QStringLiteral(" İsimli Ürün İçin Kullanılmuştır"));
        return false;
    }
    // From here on the map holds 0 even when the result is false, so a caller should take BARKODU
    // from it only on true.
    card.insert(QStringLiteral("BARKODU"), 0.0);
    if (mode != QLatin1String("SERBEST") && code.isEmpty())
        return false;
    card.insert(QStringLiteral("BARKODU"), candidate.toDouble());
    return true;
}

}  // namespace zitra::stock
