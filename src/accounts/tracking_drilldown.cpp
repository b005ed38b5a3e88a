#include "accounts/tracking_drilldown.h"

#include <cmath>

#include "session/open_requests.h"

namespace zitra::accounts {

namespace {

constexpr const char* kStock = "UGFatura";

std::optional<qint64> wholeNumber(const QVariant& text) {
    bool ok = false;
    const qint64 number = text.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

const DrillDownTarget* targetOf(int code) {
    for (const DrillDownTarget& target : drillDownTargets()) {
        if (target.code == code)
            return &target;
    }
    return nullptr;
}

bool documentExists(db::Database& db, const QString& company, double number, int type) {
    return !db.scalar(QStringLiteral(
                          "SELECT 1 FROM stkfis WHERE SIRKOD = ? AND FISNO = ? AND FISTUR = ? LIMIT 1"),
                      {company, number, double(type)})
                .isNull();
}

}  // namespace

const std::vector<DrillDownTarget>& drillDownTargets() {
    // The cancel codes 42 to 45 open the cancelled document under its own type: a cancel keeps the document.
    static const std::vector<DrillDownTarget> targets{
        {1, "Tcaridevirgirisi", "UGBorc", 30},
        {2, "Tcaridevirgirisi", "UGBorc", 30},
        {3, "Tcarivirmangirisi", "UGBorc", 30},
        {4, "Tcarivirmangirisi", "UGBorc", 30},
        {10, "TALISFATURASI", kStock, 10, true},
        {11, "TALISIADEFATURASIYEN", kStock, 11, true},
        {20, "Tsatisfaturasi", kStock, 20},
        {21, "TSATISIADEFATURASI", kStock, 21, true},
        {22, "TTahsilatGirisi", "UGTahsilat", 22},
        {23, "TodemeGirisi", "UGodeme", 23},
        {24, "Talacakdekont", "UGAlacak", 24},
        {25, "Tborcdekont", "UGBorc", 25},
        {26, "Tcekdetay", "UGTahsilat", 26},
        {27, "Tcekdetay", "UGTahsilat", 27},
        {28, "Tsenetdetay", "UGTahsilat", 28},
        {29, "Tsenetdetay", "UGTahsilat", 29},
        {40, "TMustericektahsilgirisi", "", 0},
        {41, "TfirmaSenetodemegirisi", "", 0},
        {42, "Tsatisfaturasi", kStock, 20, true},
        {43, "TALISFATURASI", kStock, 10, true},
        {44, "TSATISIADEFATURASI", kStock, 21, true},
        {45, "TALISIADEFATURASIYEN", kStock, 11, true},
        {46, "TMusteriSenettahsilgirisi", "", 0},
        {47, "TfirmaSenetodemegirisi", "", 0},
        {50, "Tkredikartitahsilat", "UGTahsilat", 50},
        {51, "Tkredikartiodeme", "UGTahsilat", 51},
        {52, "Tgelenhavele", "UGTahsilat", 52},
        {53, "Tgonderilenhavale", "UGTahsilat", 53},
        {80, "Tcekdetay", "UGTahsilat", 80},
        {100, "TPERAKENDESATISYENI", kStock, 100, true},
        {200, "Tbahcedengirisler", kStock, 200, true},
        {224, "TGIRISFISI", kStock, 224, true},
        {225, "TSATISFISI", kStock, 225, true},
    };
    return targets;
}

std::optional<DrillDown> drillDown(db::Database& db, const QString& company, double account,
                                   const QVariantMap& line) {
    const QVariant code = line.value(QStringLiteral("FISTUR"));
    if (code.isNull() || !code.isValid())
        return std::nullopt;
    const DrillDownTarget* target = targetOf(code.toInt());
    if (!target)
        return std::nullopt;
    const auto printed = wholeNumber(line.value(QStringLiteral("BELGENO")));
    if (!printed)
        return std::nullopt;
    const double number = double(std::llround(line.value(QStringLiteral("FISNO")).toDouble()));
    const QString family = QString::fromLatin1(target->family);
    QString editor = QString::fromLatin1(target->editorClass);
    // A bulk slip's line carries the mark "1": its slip opens in the bulk editor of its type.
    if (line.value(QStringLiteral("DNO")).toString() == QLatin1String("1")) {
        if (target->code == 224)
            editor = QStringLiteral("TTOPLUGIRISFISI");
        else if (target->code == 225)
            editor = QStringLiteral("TALISISLEMFISI");
    }

    if (family.isEmpty()) {
        // The entry windows take only the document number into their number field.
        QVariantMap request;
        request.insert(QStringLiteral("BNO"), line.value(QStringLiteral("BNO")));
        return DrillDown{editor, std::any(request)};
    }
    if (target->checked && !documentExists(db, company, number, target->type))
        return std::nullopt;

    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = number;
    request.FISTAR = line.value(QStringLiteral("TARIH")).toDate();
    if (family == QLatin1String(kStock)) {
        request.FISTUR = target->type;
        request.FATNO = target->type == 100 ? number : double(*printed);
        request.FIRKOD = account;
    } else {
        request.SourceFISTUR = target->type;
        request.FATNO = double(*printed);
        // Collections and payments opened from an account keep that account fixed.
        const bool fromAccount = family == QLatin1String("UGTahsilat") || family == QLatin1String("UGodeme");
        request.FromStatement = fromAccount ? 1 : 0;
    }
    return DrillDown{editor, std::any(request)};
}

}  // namespace zitra::accounts
