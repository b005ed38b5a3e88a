/*
 * Decides whether an entry ticket may be stored or printed and fills in what the cards know. The
 * two checks only read the slip and return the first refusal, or nothing when it passes.
 * completeEntryTicket then changes the slip in place and refuses nothing, so the checks have to
 * come first.
 */
#include "weighbridge-app/entry_ticket.h"

#include "db/row_values.h"
#include "weighbridge-app/gate_lookups.h"

namespace zitra::weighbridge {

namespace {

using db::blank;

}  // namespace

std::optional<EntryRefusal> checkEntryTicket(const Slip& slip, VehicleLoad load, bool forPrint,
                                             bool regionRequired) {
    // One required column with its message; the order of the table is the order in which the user
    // hears of the gaps.
    struct Check {
        const char* column;
        const char* message;
        bool skippedForPrint;
    };
    static const Check checks[] = {
        {"PLAKA", "Araç Plakası Girmediniz", false},        {"MALADI", "Malın Adını Girmediniz", false},
        {"FIRMAADI", "Gönderenin Adını Girmediniz", false}, {"GIRISTARIHI", "Giriş Tarihi Boş", true},
        {"HESAPTURU", "Satıcı Tipini Girmediniz", false},   {"BOLGEKODU", "Bölge  Girmediniz", false},
    };
    for (const Check& check : checks) {
        if (forPrint && check.skippedForPrint)
            continue;
        if (!regionRequired && qstrcmp(check.column, "BOLGEKODU") == 0)
            continue;
        if (blank(slip, check.column))
            return EntryRefusal{QString::fromUtf8(check.message), QString::fromLatin1(check.column)};
    }
    // Only the weight that belongs to the load is tested: a loaded vehicle with BURUT 12500 and
    // DARA 0 passes, an empty one with the same values is refused on DARA.
    const QString weight = load == VehicleLoad::Loaded ? QStringLiteral("BURUT") : QStringLiteral("DARA");
    if (slip.value(weight).toDouble() == 0)
        return EntryRefusal{QStringLiteral("Tartma İşlemi Yapılmadı Henüz"), weight};
    return std::nullopt;
}

// A code other than 0 decides alone: when no card has it, the name is not tried.
std::optional<EntryRefusal> checkSenderCard(db::Database& db, const Slip& slip) {
    const double code = slip.value(QStringLiteral("FIRKOD")).toDouble();
    const bool carded =
        code != 0 ? accountCardByCode(db, code).has_value()
                  : accountCardByName(db, slip.value(QStringLiteral("FIRMAADI")).toString()).has_value();
    if (carded)
        return std::nullopt;
    return EntryRefusal{QStringLiteral("Cari Kaydı Bulunamadı"), QStringLiteral("FIRKOD")};
}

void completeEntryTicket(db::Database& db, Slip& slip, const QTime& now, bool forPrint, SlipType type) {
    if (const auto item = itemCardByName(db, slip.value(QStringLiteral("MALADI")).toString())) {
        if (forPrint) {
            // A print takes over the card's spelling of the name and leaves code, groups and
            // DEPOKODU alone.
            slip.insert(QStringLiteral("MALADI"), item->value(QStringLiteral("MALADI")));
        } else {
            takeInto(slip, *item);
            slip.insert(QStringLiteral("DEPOKODU"), 0);
        }
    }
    if (const auto account = accountCardByName(db, slip.value(QStringLiteral("FIRMAADI")).toString()))
        takeInto(slip, *account);
    // Has to follow the sender card, which can replace HESAPTURU; looked up earlier, the name
    // could belong to the former type.
    slip.insert(QStringLiteral("SATICIADI"), accountTypeName(db, slip.value(QStringLiteral("HESAPTURU"))));
    slip.insert(QStringLiteral("BOLGEADI"), regionName(db, slip.value(QStringLiteral("BOLGEKODU"))));
    // A time already on the slip is kept.
    if (!slip.value(QStringLiteral("GIRISSAATI")).toTime().isValid())
        slip.insert(QStringLiteral("GIRISSAATI"), now);
    slip.insert(QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany));
    slip.insert(QStringLiteral("FISTUR"), int(type));
}

}  // namespace zitra::weighbridge
