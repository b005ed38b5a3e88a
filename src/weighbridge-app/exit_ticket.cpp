/*
 * Decides whether a fruit slip can leave and fills in what its exit ticket needs. The window looks
 * the names up once through exitNames() and hands the same set to the check and to the completion,
 * so both judge the slip by the same names. The check has to come first, because
 * completeExitTicket() stamps the slip without testing it again. Completion writes into the slip
 * it is given, so a caller that wants to keep the original passes a copy.
 */
#include "weighbridge-app/exit_ticket.h"

#include "weighbridge-app/gate_lookups.h"

namespace zitra::weighbridge {

ExitNames exitNames(db::Database& db, const Slip& slip) {
    return {itemNameByCode(db, slip.value(QStringLiteral("MALKODU"))),
            accountNameByCode(db, slip.value(QStringLiteral("FIRKOD"))),
            accountTypeName(db, slip.value(QStringLiteral("HESAPTURU"))),
            regionName(db, slip.value(QStringLiteral("BOLGEKODU")))};
}

std::optional<EntryRefusal> checkExitTicket(const Slip& slip, const ExitNames& names, bool forPrint) {
    if (slip.value(QStringLiteral("PLAKA")).toString().trimmed().isEmpty())
        return EntryRefusal{QStringLiteral("Araç Plakası Girmediniz"), QStringLiteral("PLAKA")};
    // An empty name covers a code left blank as well as a code without a card, so one test catches
    // both. The array points into names, and its order decides which refusal is told first.
    const std::pair<const QString*, EntryRefusal> named[] = {
        {&names.item, {QStringLiteral("Malın Adını Girmediniz"), QStringLiteral("MALKODU")}},
        {&names.account, {QStringLiteral("Gönderenin Adını Girmediniz"), QStringLiteral("FIRKOD")}},
        {&names.accountType, {QStringLiteral("Satıcı Tipini Girmediniz"), QStringLiteral("HESAPTURU")}},
        {&names.region, {QStringLiteral("Bölge  Girmediniz"), QStringLiteral("BOLGEKODU")}},
    };
    for (const auto& [name, refusal] : named)
        if (name->trimmed().isEmpty())
            return refusal;
    const bool noGross = slip.value(QStringLiteral("BURUT")).toDouble() == 0;
    const bool noTare = slip.value(QStringLiteral("DARA")).toDouble() == 0;
    // A save with gross 0 and tare 4200 is refused at BURUT; with both at 0 it is refused at DARA.
    // A print with gross 12700 and tare 0 passes.
    if (noGross || (!forPrint && noTare))
        return EntryRefusal{QStringLiteral("Tartma İşlemi Yapılmadı Henüz"),
                            noTare && !forPrint ? QStringLiteral("DARA") : QStringLiteral("BURUT")};
    if (!forPrint && !slip.value(QStringLiteral("CIKISTARIHI")).toDate().isValid())
        return EntryRefusal{QStringLiteral("Çıkış Tarihi Boş"), QStringLiteral("CIKISTARIHI")};
    return std::nullopt;
}

CrateCounts slipCrates(db::Database& db, const Slip& slip, const std::vector<CrateLine>& lines) {
    return {slip.value(QStringLiteral("KASAMIKTARI")).toDouble(),
            slip.value(QStringLiteral("CIKANKASA")).toDouble(), crateUnitWeight(db, lines)};
}

void completeExitTicket(db::Database& db, Slip& slip, const ExitNames& names, const CrateCounts& crates,
                        const QTime& exitTime, bool forPrint) {
    slip.insert(QStringLiteral("SATICIADI"), names.accountType);
    slip.insert(QStringLiteral("BOLGEADI"), names.region);
    if (forPrint) {
        slip.insert(QStringLiteral("MALADI"), names.item);
        slip.insert(QStringLiteral("FIRMAADI"), names.account);
    }
    const QString crate = itemNameByCode(db, slip.value(QStringLiteral("KASAKODU")));
    // An unknown crate code leaves a KASAADI already in the slip as it is.
    if (!crate.isEmpty())
        slip.insert(QStringLiteral("KASAADI"), crate);
    computeExitWeights(slip, crates);
    if (const std::optional<ContractRates> rates = findContract(db, slip, !forPrint))
        applyContract(slip, *rates);
    slip.insert(QStringLiteral("CIKISSAATI"), exitTime);
    slip.insert(QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany));
    slip.insert(QStringLiteral("FISTUR"), int(SlipType::Fruit));
}

}  // namespace zitra::weighbridge
