/*
 * Brings the `yet` rows of existing users in line with the template rows it is given.
 * catchUpUserRights takes each company and user pair found in `yet`; catchUpUser then reads that
 * user's rows, works out what they showed, and inserts the missing items or updates the ones that
 * differ. The visibility must be computed before the first insert, because grants depend on the
 * groups the user saw until then. Rows for items that the template lacks stay untouched.
 */
#include "shell/rights_catch_up.h"

#include <QHash>
#include <QSet>

#include "db/change_counter.h"
#include "db/transaction.h"
#include "shell/rights_apply.h"

namespace zitra::shell {
namespace {

// The DURUM values given to new rows: applyRights hides an item on 1 and lets it show on 2.
constexpr int kNotGranted = 1;
constexpr int kGranted = 2;

// Items that the navigation tree offered under a group before they had a menu item, with that group: a user
// who saw the group reached them, so his new rows for them are granted and he keeps every window he had.
struct FormerTreeNode {
    // Compared letter for letter with the template's MENUADI, so it must be spelled exactly like
    // the menu item's name.
    const char* name;
    const char* group;
};
// The search stops at the first match, so an item listed twice would use only its first group.
const FormerTreeNode kFormerTreeNodes[] = {
    {"StokMaliyetlendirmeLIFOFIFOOBF1", "MalzemeMaliyetlendirme1"},
    {"StokFiListesiFiBaznda1", "ListeveRaporlar1"},
    {"GenelMalzemeRaporuAnaBirimBaznda1", "ListeveRaporlar1"},
    {"Aralemleri1", "YklemeMaliyet1"},
    {"KaliteKontrol1", "MalzemeYnetimi1"},
    {"KaliteKontrolTestTanmlar1", "MalzemeYnetimi1"},
    {"SatnalamaKaliteKontrolTesti1", "MalzemeYnetimi1"},
    {"retimKaliteKontrolTesti1", "MalzemeYnetimi1"},
    {"KaliteKontrolTestListesi1", "MalzemeYnetimi1"},
    {"retimKaliteKontrolTestSonuRaporu1", "MalzemeYnetimi1"},
    {"SatnalmaKaliteKontrolTestSonuRaporu1", "MalzemeYnetimi1"},
    {"GenelGiderKartListesi1", "MalzemeYnetimi1"},
    {"MaliyetYerleriAnalizRaporu1", "MalzemeYnetimi1"},
    {"MaliyetAnalizRaporu1", "MalzemeYnetimi1"},
    {"Taleplemleri1", "MalzemeYnetimi1"},
    {"TalepGirii1", "MalzemeYnetimi1"},
    {"TopluTalepKarlama1", "MalzemeYnetimi1"},
    {"TalepFileriListesi1", "MalzemeYnetimi1"},
    {"TalepKarlamaRaporu1", "MalzemeYnetimi1"},
    {"retimPlanlama1", "MalzemeYnetimi1"},
    {"retimMalzemeFileri1", "MalzemeYnetimi1"},
    {"TaksitliSatlemleri1", "CariHesaplemleri1"},
    {"TaksitliSat1", "CariHesaplemleri1"},
    {"TaksitTahsilatGirii1", "CariHesaplemleri1"},
    {"MteriTaksitEkstresi1", "CariHesaplemleri1"},
    {"MteriBakiyeListesi1", "CariHesaplemleri1"},
    {"kiTarihArasGnGelenTaksitListesi1", "CariHesaplemleri1"},
    {"AylaraGreTaksitListesi1", "CariHesaplemleri1"},
    {"BankaBazndaKKartlTaksitListesi1", "CariHesaplemleri1"},
    {"AylaraGreTaksitliSatListesi1", "CariHesaplemleri1"},
    {"AylaraGreKKartlTaksitliSatListesi1", "CariHesaplemleri1"},
};

// Null means that the item has no entry in the table; only an administrator is then granted a new
// row for it.
const char* formerGroup(const QString& name) {
    for (const FormerTreeNode& node : kFormerTreeNodes) {
        if (name == QLatin1String(node.name))
            return node.group;
    }
    return nullptr;
}

// The part of a `yet` row that is compared with the template; the item's name is the key of the
// hash that holds it.
struct StoredRow {
    int DURUM = 0;
    int VIS = 0;
    int SIRA = 0;
    int SAYISI = 0;
    QString CAPTION;
};

// Whether the user's rows show the group: the menu's own rule, so it is exactly what the tree showed him.
bool groupShown(const MenuVisibility& visible, const char* group) {
    // A negative index counts as not shown, so a group that cannot be found grants nothing.
    // Indexing `visible` this way needs flags made from the main menu, as the one-argument
    // applyRights does.
    const int index = commandIndex(QString::fromLatin1(group));
    return index >= 0 && visible[index];
}

void catchUpUser(db::Database& db, const QString& company, int user, const std::vector<TemplateRow>& rows) {
    QHash<QString, StoredRow> stored;
    RightsRows rights;
    // FOR UPDATE keeps the rows locked until the transaction ends, so no other session can change
    // them between this reading and the writes below.
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT MENUADI, DURUM, VIS, SIRA, SAYISI, CAPTION FROM yet "
                                "WHERE SIRKOD = ? AND KULLANICI = ? FOR UPDATE"),
                 {company, user})) {
        const QString name = row.value(QStringLiteral("MENUADI")).toString();
        StoredRow values{row.value(QStringLiteral("DURUM")).toInt(), row.value(QStringLiteral("VIS")).toInt(),
                         row.value(QStringLiteral("SIRA")).toInt(),
                         row.value(QStringLiteral("SAYISI")).toInt(),
                         row.value(QStringLiteral("CAPTION")).toString()};
        // The same rows are kept twice: by name for the comparison with the template, and as a
        // list for applyRights.
        stored.insert(name, values);
        rights.push_back({name, values.DURUM});
    }
    // The role is looked up per company, so the same user number can be an administrator in one
    // company and an ordinary user in another.
    const bool administrator =
        db.scalar(QStringLiteral("SELECT YETKI FROM user WHERE SIRKOD = ? AND KODU = ?"),
                  {company, QString::number(user)})
            .toString() == QLatin1String("A");
    // What the user's rows showed before any row was added.
    const MenuVisibility visible = applyRights(rights);
    for (const TemplateRow& row : rows) {
        const auto it = stored.constFind(row.MENUADI);
        if (it == stored.constEnd()) {
            // For example, TalepGirii1 has no row yet and VIS 1 in the template. A user whose rows
            // show MalzemeYnetimi1 gets DURUM 2, one whose rows hide that group gets 1, and an
            // administrator gets 2 either way. With VIS 0 all of them get 1.
            int state = kNotGranted;
            if (row.VIS == 1) {
                const char* group = formerGroup(row.MENUADI);
                if (administrator || (group && groupShown(visible, group)))
                    state = kGranted;
            }
            db.exec(QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, CAPTION, VIS, SIRA, SAYISI, "
                                   "DURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {company, user, row.MENUADI, row.CAPTION, row.VIS, row.SIRA, row.SAYISI, state});
            continue;
        }
        const StoredRow& old = *it;
        // Stored VIS 0 with DURUM 1 against template VIS 1 gives an administrator DURUM 2, while
        // others keep 1. The update stores VIS 1, so the next run sees no change and leaves an
        // administrator's DURUM as it then stands.
        const bool nowShown = old.VIS != 1 && row.VIS == 1;
        const int state = nowShown && administrator ? kGranted : old.DURUM;
        // Skipping equal rows keeps a repeated run from writing, and from raising the change
        // counter under a rights window that is open.
        if (old.VIS == row.VIS && old.SIRA == row.SIRA && old.SAYISI == row.SAYISI &&
            old.CAPTION == row.CAPTION && old.DURUM == state)
            continue;
        // The counter moves, so a rights window that read the row before writes nothing over the change.
        db.exec(QStringLiteral("UPDATE yet SET VIS = ?, SIRA = ?, SAYISI = ?, CAPTION = ?, DURUM = ?, ") +
                    db::raisedChangeCounter() +
                    QStringLiteral(" WHERE SIRKOD = ? AND KULLANICI = ? AND MENUADI = ?"),
                {row.VIS, row.SIRA, row.SAYISI, row.CAPTION, state, company, user, row.MENUADI});
    }
}

}  // namespace

void catchUpUserRights(db::Database& db, const std::vector<TemplateRow>& templateRows) {
    // All users share one commit: an error thrown for one of them skips it for the others too.
    db::Transaction transaction(db);
    // The users come from `yet` itself, so someone without a single row in a company is not
    // visited and gets none.
    for (const QVariantMap& user :
         db.rows(QStringLiteral("SELECT DISTINCT SIRKOD, KULLANICI FROM yet ORDER BY SIRKOD, KULLANICI")))
        catchUpUser(db, user.value(QStringLiteral("SIRKOD")).toString(),
                    user.value(QStringLiteral("KULLANICI")).toInt(), templateRows);
    transaction.commit();
}

}  // namespace zitra::shell
