// The rights of the items the menu gained: an older database brought up to the menu by the schema step, and
// the items hidden, shown and refused as every other item is.
#include <gtest/gtest.h>

#include <QSet>

#include "shell/command_run.h"
#include "shell/navigation_tree.h"
#include "shell/rights_apply.h"
#include "shell/rights_catch_up.h"
#include "shell/rights_template.h"
#include "shell/tests/shell_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::shell {
namespace {

// The items the menu has that the previous program's menu had not.
const char* const kAddedItems[] = {
    "Aralemleri1",
    "ETKETLTUTANIMI1",
    "StokFiListesiFiBaznda1",
    "GenelMalzemeRaporuAnaBirimBaznda1",
    "StokMaliyetlendirmeLIFOFIFOOBF1",
    "DepoBazndaStokRaporu1",
    "HizmetFaturaListesi1",
    "retimPlanlama1",
    "retimMalzemeFileri1",
    "GenelGiderKartListesi1",
    "MaliyetYerleriAnalizRaporu1",
    "MaliyetAnalizRaporu1",
    "Taleplemleri1",
    "TalepGirii1",
    "TopluTalepKarlama1",
    "TalepFileriListesi1",
    "TalepKarlamaRaporu1",
    "CariHesapRiskBakiyesi1",
    "avuServisGiriOnay1",
    "avuServisRapuru1",
    "TaksitliSatlemleri1",
    "TaksitliSat1",
    "TaksitTahsilatGirii1",
    "MteriTaksitEkstresi1",
    "MteriBakiyeListesi1",
    "kiTarihArasGnGelenTaksitListesi1",
    "AylaraGreTaksitListesi1",
    "BankaBazndaKKartlTaksitListesi1",
    "AylaraGreTaksitliSatListesi1",
    "AylaraGreKKartlTaksitliSatListesi1",
    "DokunmatikPerakendeSatFii1",
    "FiyatGr1",
    "SatTeklifleri1",
    "AylkAlmToplamlar1",
    "Muhasebe1",
    "MuhasebeFileri1",
    "HesapPlan1",
    "MuhasebeBalantAyarlar1",
    "MuhasebeRaporlar1",
    "MuhasebeHesapListesi1",
    "MuhasebeHesapzeti1",
    "zetFiListesi1",
    "AyrntlFiListesi1",
    "MuavinDefteri1",
    "DefteriKebir1",
    "YevmiyeDefteri1",
    "KasaDefteri1",
    "GenelMizan1",
    "AylkMizan1",
    "kiTarihArasMizan1",
    "MaliTablolar1",
    "BilanoTablosu1",
    "SatMaliyetTablosu1",
    "KarZararTablosu1",
    "NakitAkTablosu1",
    "KarDatmTablosu1",
    "Beyannameler1",
    "KDVBeyannamesi1",
    "MuhtasarBeyannamesi1",
    "GeiciVergiBeyannamesi1",
    "Kantarlemleri1",
    "KantarOnay1",
    "GenelMeyveGiriFiyatlandrma1",
    "GenelMeyveGiriTablosu1",
    "GenelMeyvekTablosu1",
    "MalzemeGirileri1",
    "KantarListesi1",
    "KasaGiriklemleri1",
    "KasaGirikFii1",
    "CariBazndaKasaGirikDkm1",
    "CariBazndaKasaGirikToplamlar1",
    "KantarRaporlar1",
    "MeyveHesapzeti1",
    "MeyveKmlatifi1",
    "MeyveGiriToplamlar1",
    "CariHesapBazndaMeyveToplamlar1",
    "KantarGiriRaporu1",
    "lenmemiMalRaporu1",
    "PaletSorgula1",
    "rnPaletReeteleri1",
    "KaliteKontrol1",
    "KaliteKontrolTestTanmlar1",
    "SatnalamaKaliteKontrolTesti1",
    "retimKaliteKontrolTesti1",
    "KaliteKontrolTestListesi1",
    "retimKaliteKontrolTestSonuRaporu1",
    "SatnalmaKaliteKontrolTestSonuRaporu1",
};
// The items that were hidden in the previous program's menu and are shown now.
const char* const kShownItems[] = {
    "AraYklemeEmri1",          "ubeTransferFii1",
    "KesilenHizmetFaturalar1", "AlnanHizmetFaturalar1",
    "amarsaliyesi1",           "StokDeerRaporu1",
    "MalzemeDeerRaporu1",      "SatcBazndaSenetValueHesab1",
    "SatcBazndaSenetAnalizi1", "VerilenTeklifRaporlar1",
};

// The bounds form a half-open range, so one search serves both name lists whatever their length.
// Names must match exactly, including letter case.
bool listed(const char* const* first, const char* const* last, const QString& name) {
    return std::any_of(first, last, [&](const char* item) { return name == QLatin1String(item); });
}

// The previous program's menu: today's without the added items, with the shown ones hidden.
std::vector<TemplateRow> previousTemplate() {
    // Parents and children are positions in this new list, not in menuCommands(), because each
    // item left out moves the later ones forward. They are therefore worked out again from the
    // depths.
    std::vector<MenuCommand> menu;
    std::vector<int> openAtDepth;
    MenuVisibility visible;
    for (const MenuCommand& item : menuCommands()) {
        if (listed(std::begin(kAddedItems), std::end(kAddedItems), item.name))
            continue;
        // The copy starts without children, so a group later counts only the sub-items that were
        // kept.
        MenuCommand command;
        command.name = item.name;
        command.caption = item.caption;
        command.depth = item.depth;
        command.designVisible =
            item.designVisible && !listed(std::begin(kShownItems), std::end(kShownItems), item.name);
        // Cutting the list to the item's depth drops the previous sibling and whatever was open
        // below it, which leaves the parent at the end. After items of depth 0, 1 and 2, another
        // of depth 1 keeps only the first entry and takes it as its parent.
        openAtDepth.resize(item.depth);
        if (item.depth > 0) {
            command.parent = openAtDepth.back();
            menu[command.parent].children.push_back(int(menu.size()));
        }
        openAtDepth.push_back(int(menu.size()));
        // One flag goes in for each item kept, so that visible and menu share the same indexes
        // when templateRows reads them together.
        visible.push_back(command.designVisible);
        menu.push_back(command);
    }
    return templateRows(menu, visible);
}

// Puts the database into the state before the menu grew: the older template and no rights rows.
// Each test then chooses whether to seed its users before or after updateRightsTemplate, which
// decides whether their rows come from the older menu or from today's.
class RightsCatchUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"yet", "yetkalip"});
        // Users left by an earlier test would otherwise still be there when the schema step runs,
        // and the insert in seedUser could meet a code already in use. The administrator's own
        // record stays.
        db.exec(QStringLiteral("DELETE FROM user WHERE KODU <> ?"),
                {QString::fromUtf8(zitra::testing::kAdminCode)});
        // The database handed over by databaseWithRightsTemplate already holds a template, so this
        // one is written only after the table has been cleared above.
        for (const TemplateRow& row : previousTemplate())
            db.exec(QStringLiteral(
                        "INSERT INTO yetkalip (SIRA, MENUADI, SAYISI, VIS, CAPTION) VALUES (?, ?, ?, ?, ?)"),
                    {row.SIRA, row.MENUADI, row.SAYISI, row.VIS, row.CAPTION});
    }

    // A user seeded from the template in the database as the administration program seeds one.
    void seedUser(int user, const char* role) {
        // The code in this record and the KULLANICI of the rows below are the same number, which
        // ties the role to the rights.
        db.exec(QStringLiteral("INSERT INTO user (SIRKOD, KODU, ADI, YETKI) VALUES (?, ?, 'Kullanıcı', ?)"),
                {company, QString::number(user), QString::fromLatin1(role)});
        // The rows are copied from the template as it stands at this moment. A visible item starts
        // as granted (DURUM 2) and a hidden one as refused (DURUM 1), so an item hidden in the
        // older template begins with state 1.
        db.exec(QStringLiteral(
                    "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, CAPTION, VIS, SIRA, SAYISI, DURUM) "
                    "SELECT ?, ?, MENUADI, CAPTION, VIS, SIRA, SAYISI, IF(VIS = 1, 2, 1) FROM yetkalip"),
                {company, user});
    }
    void setState(int user, const char* name, int state) {
        // This only changes a row that exists, so the user has to be seeded first, from a template
        // that contains the item.
        db.exec(QStringLiteral("UPDATE yet SET DURUM = ? WHERE SIRKOD = ? AND KULLANICI = ? AND MENUADI = ?"),
                {state, company, user, QString::fromLatin1(name)});
    }
    QVariantMap row(int user, const char* name) {
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM yet WHERE SIRKOD = ? AND KULLANICI = ? AND MENUADI = ?"),
                    {company, user, QString::fromLatin1(name)});
        // A missing row gives an empty map, from which state() reads 0. That equals neither 1 nor
        // 2, so a check for either state also proves that the row is there.
        return rows.empty() ? QVariantMap() : rows.front();
    }
    int state(int user, const char* name) { return row(user, name).value(QStringLiteral("DURUM")).toInt(); }
    bool shown(int user, const char* name) {
        const MenuVisibility visible = applyRights(readRightsRows(db, company, user));
        // applyRights can leave an item visible below a hidden group, so its own flag is not
        // enough. The loop climbs from the item through its parents and stops at the first hidden
        // one.
        for (int index = commandIndex(QString::fromLatin1(name)); index >= 0;
             index = menuCommands()[index].parent) {
            if (!visible[index])
                return false;
        }
        return true;
    }
    // Takes all rows of both tables in a fixed order, so that two snapshots can be compared
    // directly and a difference in any column shows.
    std::vector<QVariantMap> everything() {
        auto rows = db.rows(QStringLiteral("SELECT * FROM yet ORDER BY SIRKOD, KULLANICI, MENUADI"));
        for (const QVariantMap& t : db.rows(QStringLiteral("SELECT * FROM yetkalip ORDER BY SIRA")))
            rows.push_back(t);
        return rows;
    }

    db::Database& db = test::databaseWithRightsTemplate();
    const QString company = QString::fromUtf8(zitra::testing::kCompany);
};

// Pins the size of the menu and the makeup of the additions, so a change to the menu has to be
// matched here and in the name lists above.
TEST_F(RightsCatchUpTest, theMenuHasTheDesignedItemsTheEarlierAdditionsAndTheNewOnes) {
    EXPECT_EQ(menuCommands().size(), 402u);
    EXPECT_EQ(std::size(kAddedItems), 87u);
    int groups = 0;
    for (const char* name : kAddedItems) {
        const int index = commandIndex(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        // The comparison counts as 0 or 1, so the sum is the number of added items that have
        // sub-items.
        groups += !menuCommands()[index].children.empty();
        EXPECT_TRUE(menuCommands()[index].action.opensWindow() || !menuCommands()[index].children.empty())
            << name;
    }
    EXPECT_EQ(groups, 10);
    // A hidden group is one row without its sub-items, so showing VerilenTeklifRaporlar1 adds its
    // two reports besides the 87 new items. With 399 rows in today's template the previous one has
    // 310.
    EXPECT_EQ(previousTemplate().size() + 87u + 2u, designedTemplateRows().size())
        << "the template gains the added items and the two reports of the shown group";
}

TEST_F(RightsCatchUpTest, theSchemaStepBringsAnOlderDatabaseUpToTheMenu) {
    // All three users are seeded before the step runs, so their rows still follow the older
    // template and the step has something to add and to move.
    seedUser(7, "A");
    seedUser(8, "N");  // granted the account and stock menus, as seeded
    seedUser(9, "N");
    // These groups are refused before the step, because it is the state it finds on them that
    // decides what user 9 gets for the items added beneath.
    setState(9, "CariHesaplemleri1", 1);
    setState(9, "MalzemeYnetimi1", 1);
    setState(9, "YklemeMaliyet1", 1);

    updateRightsTemplate(db);
    EXPECT_EQ(storedTemplateRows(db), designedTemplateRows());
    const int templateSize = int(designedTemplateRows().size());
    for (int user : {7, 8, 9}) {
        // The exact count catches rows that were not added as well as rows added twice.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yet WHERE SIRKOD = ? AND KULLANICI = ?"),
                            {company, user})
                      .toInt(),
                  templateSize)
            << user;
        // Counts only rows that agree with the template in position, number of sub-items,
        // visibility and caption. New items in the middle shift the SIRA of the rows behind them,
        // so a user's older rows must be renumbered too, which the plain count above would not
        // notice.
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM yet y JOIN yetkalip t ON t.MENUADI = y.MENUADI "
                                     "WHERE y.SIRKOD = ? AND y.KULLANICI = ? AND y.SIRA = t.SIRA AND "
                                     "y.SAYISI = t.SAYISI AND y.VIS = t.VIS AND y.CAPTION = t.CAPTION"),
                      {company, user})
                .toInt(),
            templateSize)
            << user << ": rows in the template's place";
    }

    // The administrator gets everything new and everything shown now.
    for (const char* name : {"Muhasebe1", "MuhasebeFileri1", "KantarOnay1", "KaliteKontrol1", "TaksitliSat1",
                             "AraYklemeEmri1", "VerilenTeklifRaporlar1", "eklifDkm1", "ETKETLTUTANIMI1"})
        EXPECT_EQ(state(7, name), 2) << name;
    // shown also climbs through the groups above, so this fails if the item is granted while one
    // of its groups is not.
    EXPECT_TRUE(shown(7, "eklifFiListesi1"));
    EXPECT_TRUE(shown(7, "GenelMizan1"));

    // Another user gains no window, and keeps those the tree gave him under the groups he sees.
    for (const char* name : {"Muhasebe1", "MuhasebeFileri1", "Kantarlemleri1", "KantarOnay1", "eklifDkm1",
                             "ETKETLTUTANIMI1", "SatTeklifleri1"})
        EXPECT_EQ(state(8, name), 1) << name;
    // User 8 has the role N too, yet gets state 2 here and 1 for the items above. The difference
    // lies in where the items hang, not in the role.
    for (const char* name : {"TaksitliSatlemleri1", "TaksitliSat1", "KaliteKontrol1",
                             "KaliteKontrolTestTanmlar1", "Taleplemleri1", "TalepGirii1", "retimPlanlama1",
                             "Aralemleri1", "StokFiListesiFiBaznda1", "StokMaliyetlendirmeLIFOFIFOOBF1"})
        EXPECT_EQ(state(8, name), 2) << name;
    EXPECT_FALSE(shown(8, "Muhasebe1"));
    EXPECT_FALSE(shown(8, "KantarOnay1"));
    EXPECT_TRUE(shown(8, "TaksitliSat1"));
    EXPECT_TRUE(shown(8, "KaliteKontrolTestTanmlar1"));
    // A row of a shown item keeps its state but is shown now.
    EXPECT_EQ(state(8, "AraYklemeEmri1"), 1);
    // The older template had this item hidden, so the row was seeded with VIS 0 and DURUM 1. The
    // step brings VIS up to 1 but leaves DURUM alone, while user 7 with the role A is raised to 2.
    EXPECT_EQ(row(8, "AraYklemeEmri1").value(QStringLiteral("VIS")).toInt(), 1);
    // The state of the row decides, not its VIS, so the item stays hidden for this user.
    EXPECT_FALSE(shown(8, "AraYklemeEmri1"));

    // Whoever did not see the group the node hung under does not get its item.
    for (const char* name : {"TaksitliSat1", "KaliteKontrol1", "TalepGirii1", "Aralemleri1"})
        EXPECT_EQ(state(9, name), 1) << name;
    EXPECT_FALSE(shown(9, "TaksitliSat1"));

    // The snapshot is taken after the first run, so the second must neither add rows again nor
    // touch states already settled.
    const auto after = everything();
    updateRightsTemplate(db);
    EXPECT_EQ(everything(), after) << "a second run changes nothing";
}

// Here the template is brought up to date first and the user seeded from it, so his rows cover the
// new items from the start. One single item and one whole group are then refused.
TEST_F(RightsCatchUpTest, aUserWithoutTheRightSeesNeitherTheItemNorItsNode) {
    updateRightsTemplate(db);
    seedUser(8, "N");
    setState(8, "KantarOnay1", 1);
    setState(8, "Muhasebe1", 1);
    const MenuVisibility visible = applyRights(readRightsRows(db, company, 8));
    EXPECT_FALSE(visible[commandIndex(QStringLiteral("KantarOnay1"))]);
    EXPECT_FALSE(visible[commandIndex(QStringLiteral("Muhasebe1"))]);
    EXPECT_TRUE(visible[commandIndex(QStringLiteral("Kantarlemleri1"))]);

    QStringList captions;
    // The lambda calls itself for the children, so it needs a declared type and a capture by
    // reference; with auto it could not name itself.
    std::function<void(const NavigationNode&)> walk = [&](const NavigationNode& node) {
        captions << node.text;
        for (const NavigationNode& child : node.children) walk(child);
    };
    walk(navigationTree(visible));
    EXPECT_FALSE(captions.contains(QStringLiteral("Kantar Onay")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Muhasebe")));
    // Only Muhasebe1 was refused in this menu, yet this caption has to go as well, since the tree
    // leaves out what lies below a refused group.
    EXPECT_FALSE(captions.contains(QStringLiteral("Muhasebe Fişleri")));
    // The group and another of its items remain, which shows that refusing one item does not take
    // its neighbours away.
    EXPECT_TRUE(captions.contains(QStringLiteral("Kantar İşlemleri")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Kantar Listesi")));
}

// Runs the item as the menu and as the tree would, once for each role. A and S get a window both
// times; any other role gets the refusal message twice and no window. AS is among the roles to
// show that the whole text is compared, not a single letter in it.
TEST(KantarItems, refuseEveryRoleButAAndS) {
    zitra::testing::TestContext run;
    int opened = 0;
    run.context.forms().registerForm(QStringLiteral("Tkantaronaymenu"), [&](session::FormContext&) {
        ++opened;
        return new QWidget;
    });
    const MenuCommand& item = menuCommands()[commandIndex(QStringLiteral("KantarOnay1"))];
    for (const char* role : {"A", "S", "N", "", "AS"}) {
        SCOPED_TRACE(role);
        run.context.sirketBilgileri().YETKI = QString::fromLatin1(role);
        // The prompter and the counter both live through all the roles. The messages are cleared
        // for each one, and the counter is compared with its value before: after A it stands at 2,
        // so S must bring it to 4.
        run.prompter.clearRecorded();
        const int before = opened;
        for (const CommandAction& action : {item.action, item.treeAction}) {
            QWidget* window = runCommand(run.context, action);
            // The window belongs to the caller, and deleting a null pointer after a refusal does
            // nothing.
            delete window;
        }
        const bool allowed =
            QLatin1String(role) == QLatin1String("A") || QLatin1String(role) == QLatin1String("S");
        EXPECT_EQ(opened - before, allowed ? 2 : 0);
        EXPECT_EQ(run.prompter.messageTexts(),
                  allowed ? QStringList() : QStringList({kNoRightMessage, kNoRightMessage}));
    }
}

}  // namespace
}  // namespace zitra::shell
