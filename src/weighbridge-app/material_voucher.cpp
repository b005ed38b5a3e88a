/*
 * Holds the rules of the material vouchers apart from their windows: checks, the net computation
 * and the completion before storing or printing. The checks only read the slip and return the
 * first refusal, while the other functions change the caller's slip in place. Entry builds on the
 * entry ticket's functions; exit has its own checks and net rule. completeMaterialExit does not
 * call computeMaterialNet, so the weights have to be computed beforehand.
 */
#include "weighbridge-app/material_voucher.h"

#include <QDate>

#include "db/row_values.h"
#include "weighbridge-app/exit_weights.h"
#include "weighbridge-app/gate_lookups.h"

namespace zitra::weighbridge {

namespace {

using db::blank;
using db::number;
using db::put;

// Pairs the message for the user with the slip column it concerns. The message is decoded as UTF-8
// for its Turkish letters; column names are plain ASCII.
EntryRefusal refusal(const char* message, const char* column) {
    return {QString::fromUtf8(message), QString::fromLatin1(column)};
}

}  // namespace

std::optional<EntryRefusal> checkMaterialEntry(db::Database& db, const Slip& slip, bool forPrint) {
    // A copy, so that dropping an unknown seller type affects the check alone and the caller's
    // slip keeps its value.
    Slip checked = slip;
    // The seller type comes with the sender's card; a type no row names counts as none.
    if (accountTypeName(db, slip.value(QStringLiteral("HESAPTURU"))).isEmpty())
        checked.remove(QStringLiteral("HESAPTURU"));
    if (auto refusal = checkEntryTicket(checked, VehicleLoad::Loaded, forPrint, false))
        return refusal;
    // Comes last, so a missing card is reported only once the ticket's own checks have passed.
    return checkSenderCard(db, slip);
}

void completeMaterialEntry(db::Database& db, Slip& slip, const QTime& now, bool forPrint) {
    completeEntryTicket(db, slip, now, forPrint, SlipType::Material);
}

std::optional<EntryRefusal> checkMaterialExit(db::Database& db, const Slip& slip, bool forPrint) {
    if (blank(slip, "PLAKA"))
        return refusal("Araç Plakası Girmediniz", "PLAKA");
    // The card is looked up by code. A slip that carries a material name but whose code finds no
    // card name is still refused.
    if (itemNameByCode(db, slip.value(QStringLiteral("MALKODU"))).isEmpty())
        return refusal("Malın Adını Girmediniz", "MALADI");
    if (accountNameByCode(db, slip.value(QStringLiteral("FIRKOD"))).isEmpty())
        return refusal("Gönderenin Adını Girmediniz", "FIRMAADI");
    if (accountTypeName(db, slip.value(QStringLiteral("HESAPTURU"))).isEmpty())
        return refusal("Satıcı Tipini Girmediniz", "HESAPTURU");
    // A weight of 0 is a silent indicator, not a weighing.
    if (forPrint)
        return number(slip, "BURUT") == 0 ? std::optional(refusal("Tartma İşlemi Yapılmadı Henüz", "BURUT"))
                                          : std::nullopt;
    if (number(slip, "DARA") == 0)
        return refusal("Tartma İşlemi Yapılmadı Henüz", "DARA");
    if (!slip.value(QStringLiteral("CIKISTARIHI")).toDate().isValid())
        return refusal("Çıkış Tarihi Boş", "CIKISTARIHI");
    return std::nullopt;
}

// Computes NET from the weights and not from an earlier NET, so calling it at every tick does not
// add up. With 10 crates in, 15 out, KASADARA 2, BURUT 5000 and DARA 2000, KASAKG is 10 and NET is
// 5000 - 1990 = 3010; with the counts swapped NET is 2990.
void computeMaterialNet(Slip& slip) {
    const double in = number(slip, "KASAMIKTARI");
    const double out = number(slip, "CIKANKASA");
    const double unit = number(slip, "KASADARA");
    const double gross = number(slip, "BURUT");
    const double tare = number(slip, "DARA");
    if (out > in) {
        const double crates = (out - in) * unit;
        if (gross != 0)
            put(slip, "NET", gross - (tare - crates));
        put(slip, "KASAKG", crates);
    } else if (in > out) {
        const double crates = (in - out) * unit;
        if (gross != 0)
            put(slip, "NET", gross - (tare + crates));
        put(slip, "KASAKG", crates);
    } else {
        if (gross != 0)
            put(slip, "NET", gross - tare);
        put(slip, "KASAKG", 0);
    }
    // With a rate of 0 FIREKG keeps its value and is still subtracted below: NET 3010 and FIREKG
    // 50 give FIRESIZ 2960. A rate of 2 gives FIREKG 60.2 and FIRESIZ 2949.8.
    if (number(slip, "FIREORANI") != 0)
        put(slip, "FIREKG", number(slip, "FIREORANI") * number(slip, "NET") / 100);
    put(slip, "FIRESIZ", number(slip, "NET") - number(slip, "FIREKG"));
}

void completeMaterialExit(db::Database& db, Slip& slip, const QTime& exitTime, bool forPrint) {
    if (forPrint) {
        // The card's name replaces the slip's only when one is found, so an empty lookup does not
        // erase it. The two names further down are overwritten in any case.
        if (const QString item = itemNameByCode(db, slip.value(QStringLiteral("MALKODU"))); !item.isEmpty())
            slip.insert(QStringLiteral("MALADI"), item);
        if (const QString account = accountNameByCode(db, slip.value(QStringLiteral("FIRKOD")));
            !account.isEmpty())
            slip.insert(QStringLiteral("FIRMAADI"), account);
    }
    slip.insert(QStringLiteral("SATICIADI"), accountTypeName(db, slip.value(QStringLiteral("HESAPTURU"))));
    slip.insert(QStringLiteral("BOLGEADI"), regionName(db, slip.value(QStringLiteral("BOLGEKODU"))));
    if (const std::optional<ContractRates> rates = findContract(db, slip, false, false))
        applyContract(slip, *rates);
    // Replaces the time already in the slip with the one the caller passes.
    slip.insert(QStringLiteral("CIKISSAATI"), exitTime);
    slip.insert(QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany));
    // Only the slip to be stored gets its type here; a print leaves FISTUR as it came.
    if (!forPrint)
        slip.insert(QStringLiteral("FISTUR"), int(SlipType::Material));
}

}  // namespace zitra::weighbridge
