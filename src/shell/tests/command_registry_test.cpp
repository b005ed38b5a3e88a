/*
 * Pins the shell's static tables: the main menu with its menu and tree actions, and the quick
 * buttons. Menu items sit in one flat list and refer to their parent by index, so the tests look
 * an item up by name through commandIndex and then compare its caption, place in the tree or
 * action. An item carries two actions, one for the menu and one for the tree, and these may differ
 * on purpose. The button tests check where the buttons are placed and which of them a login's
 * settings bring out. The expected values are literal, so a deliberate change to a table has to be
 * made here too.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "shell/command_registry.h"

namespace zitra::shell {
namespace {

// Looks up an item that must exist. EXPECT_GE reports the missing name and carries on, as gtest's
// ASSERT macros can't be used in a function that returns a value. The at() that follows then gets
// the -1.
const MenuCommand& command(const char* name) {
    const int index = commandIndex(QString::fromLatin1(name));
    EXPECT_GE(index, 0) << name;
    return menuCommands().at(index);
}

TEST(CommandRegistry, holdsEveryItemOfTheMainMenu) {
    const auto& menu = menuCommands();
    // These are sums of booleans, each adding 0 or 1, and one item can count in several of them.
    // The total is 315 + 77 + 10 = 402, where groups and separators count as items too.
    int separators = 0, hidden = 0, windows = 0;
    for (const MenuCommand& item : menu) {
        separators += item.isSeparator();
        hidden += !item.designVisible;
        windows += item.action.opensWindow();
    }
    // The designed menu, with "Cari Hesap Takip" and the group "Müstahsil İşlemleri" added under "Cari Hesap
    // Yönetimi", "Cari Hesaba Çıkılan Çeklerin Ödemesi" after "Firma  Çek Ödeme", the group "Üretim
    // İşlemleri" with its eight windows under "Stok Yönetimi", the group "Üretim Planlama" of eight windows
    // and the group "Maliyet İşlemleri" of four windows under "Stok Yönetimi": 315 items. Then an item for
    // every window the menu opens: 77 commands and 10 groups more, and 10 of the hidden items shown.
    EXPECT_EQ(menu.size(), 402u);
    EXPECT_EQ(topLevelCommands().size(), 17u);
    EXPECT_EQ(separators, 11);
    EXPECT_EQ(hidden, 11);
    // Counts menu actions only. A window that just the tree action opens is not included.
    EXPECT_EQ(windows, 317);
}

// Names are the key for every lookup in these tests, so a duplicate would make one of the two
// items unreachable by name. Separators have names too, such as N5, and must be unique with the
// rest.
TEST(CommandRegistry, componentNamesAreUniqueAndFound) {
    QSet<QString> names;
    for (const MenuCommand& item : menuCommands()) names.insert(item.name);
    // The set drops repeats, so its size matches the menu's only when no name occurs twice.
    EXPECT_EQ(names.size(), qsizetype(menuCommands().size()));
    // Rapor1 is in the menu, so this fails if the lookup ignores case.
    EXPECT_EQ(commandIndex(QStringLiteral("rapor1")), -1) << "names match with their case";
}

TEST(CommandRegistry, keepsCaptionsExactlyAndTheTreeShape) {
    struct Case {
        const char* name;
        const char* caption;
        const char* parent;
    };
    // Captions are compared character by character, double spaces included, as in "Döviz  Kur
    // Girişi". A null parent stands for an item at the top level. Two items share the caption
    // "Raporlar" and are told apart only by name and parent.
    const Case cases[] = {
        {"anmlar1", "Tanımlar", nullptr},
        {"DvizKurGirii1", "Döviz  Kur Girişi", "anmlar1"},
        {"applicationCreateFormTstokeksistokeksi1", "Stok Çıkış  Fişi", "lemler4"},
        {"N5", "-", "lemler4"},
        {"MalzemeMaliyetlendirmeFFO1", "Stok Maliyetlendirme FİFO", "MalzemeMaliyetlendirme1"},
        {"eklifDkm1", "Teklif Dökümü", "VerilenTeklifRaporlar1"},
        {"Rapor1", "Raporlar", nullptr},
        {"Raporlar1", "Raporlar", "YklemeMaliyet1"},
        {"Onaylemleri1", "Hesap Onay İşlemleri", "Servislemleri1"},
        {"Maliyetlemleri1", "Maliyet İşlemleri", "MalzemeYnetimi1"},
        {"MaliyetOluturma1", "Giderlerin Malzemelere Yansıtmi işlemi(Maliyet Oluşturma)", "Maliyetlemleri1"},
    };
    for (const Case& c : cases) {
        const MenuCommand& item = command(c.name);
        // Captions hold Turkish letters and must be read as UTF-8. The names are plain ASCII, for
        // which fromLatin1 is enough.
        EXPECT_EQ(item.caption, QString::fromUtf8(c.caption)) << c.name;
        // The parent is an index into the same list, and a negative one means there is none. It is
        // turned back into a name here so that the cases don't depend on positions.
        const QString parent = item.parent < 0 ? QString() : menuCommands()[item.parent].name;
        EXPECT_EQ(parent, c.parent ? QString::fromLatin1(c.parent) : QString()) << c.name;
    }
    EXPECT_EQ(command("BankaRaporlar1").children.size(), 5u);
    EXPECT_EQ(command("Maliyetlemleri1").children.size(), 7u);
    // A group that is hidden by design still keeps its children.
    EXPECT_EQ(command("zelSipari1").children.size(), 2u);
    EXPECT_FALSE(command("zelSipari1").designVisible);
}

TEST(CommandRegistry, menuActionsCarryTheirTypesAndRoles) {
    struct Case {
        const char* name;
        ActionKind kind;
        const char* className;
        int type;
        int source;
    };
    // No single column identifies an action. Tsatisfaturasi with type 20 appears twice and differs
    // only by source, 0 or 222, while type 233 belongs to both TDEPOTRANSFER and TSUBETRANSFER.
    // For a label screen the type column carries the kind of label instead of a document type.
    const Case cases[] = {
        {"SatFaturas1", ActionKind::NewDocument, "Tsatisfaturasi", 20, 0},
        {"SatrsaliyesiFaturalatr1", ActionKind::NewDocument, "Tsatisfaturasi", 20, 222},
        {"AlmFaturas1", ActionKind::NewDocument, "TALISFATURASI", 10, 220},
        {"AlmadersaliyesiFaturalatr1", ActionKind::NewDocument, "TIrsaliyeFaturalastir", 11, 221},
        {"applicationCreateFormTstokeksistokeksi1", ActionKind::NewDocument, "TSTOKHAREKETFORMU", 225, 0},
        {"DepoTransferFii1", ActionKind::NewDocument, "TDEPOTRANSFER", 233, 0},
        {"BahedenGiri1", ActionKind::NewDocument, "Tbahcedengirisler", 200, 0},
        {"StokTanm1", ActionKind::StockCardNew, "Tstokf", 0, 0},
        {"RafEtiketiYazdr1", ActionKind::LabelScreen, "Tbarkod", kShelfLabels, 0},
        {"NakliyeGirii1", ActionKind::OneWindow, "Tnakliyegirisi", 0, 0},
        {"MstahsilMakbuzuGirii1", ActionKind::OneWindow, "Tmustahsilmakbuzugirisi", 0, 0},
        {"BakurifiPrimiDkm1", ActionKind::Open, "Tbagkurciftci", 0, 0},
        {"BorluHesaplar1", ActionKind::BalanceFilter, "Tcarihesapbakiyelistesi", 0, 0},
        {"EFaturaGnderme1", ActionKind::None, nullptr, 0, 0},
        {"irketParametreBilgileri1", ActionKind::None, nullptr, 0, 0},
        {"ubeTransferFii1", ActionKind::NewDocument, "TSUBETRANSFER", 233, 0},
        {"DokunmatikPerakendeSatFii1", ActionKind::NewDocument, "TPERAKENDESATISYENI", 100, 0},
        {"AraYklemeEmri1", ActionKind::Open, "TYUKLEMEEMRI", 0, 0},
        {"eklifDkm1", ActionKind::Open, "Tverilenteklifdokumu", 0, 0},
        {"MuhasebeFileri1", ActionKind::Open, "TMuhasebeFisleri", 0, 0},
    };
    for (const Case& c : cases) {
        const CommandAction& action = command(c.name).action;
        EXPECT_EQ(action.kind, c.kind) << c.name;
        // EXPECT_STREQ accepts null pointers: two nulls are equal, and null differs from an empty
        // string. The items with ActionKind::None depend on this.
        EXPECT_STREQ(action.className, c.className) << c.name;
        EXPECT_EQ(action.type, c.type) << c.name;
        EXPECT_EQ(action.source, c.source) << c.name;
    }
    // Roles are a set of single letters, so "AS" admits A as well as S.
    EXPECT_STREQ(command("demeRaporu1").action.roles, "A");
    for (const char* name : {"KantarOnay1", "GenelMeyveGiriFiyatlandrma1", "GenelMeyveGiriTablosu1"}) {
        EXPECT_STREQ(command(name).action.roles, "AS") << name;
        EXPECT_STREQ(command(name).treeAction.roles, "AS") << name;
    }
    // Here the pointer itself must be null; an empty string would not do.
    EXPECT_EQ(command("GenelMeyvekTablosu1").action.roles, nullptr);
    EXPECT_STREQ(command("BorluHesaplar1").action.filter, "Borc");
}

TEST(CommandRegistry, treeNodesActAsTheTreeSaysWhereItDiffers) {
    // The menu action of this same item has "A" alone, so role S gets in through the tree but not
    // through the menu.
    EXPECT_STREQ(command("demeRaporu1").treeAction.roles, "AS");
    EXPECT_EQ(command("SatFaturlar1").treeAction.kind, ActionKind::SalesDocumentList);
    // From the menu this item opens Tsatisfaturasi with source 222.
    EXPECT_STREQ(command("SatrsaliyesiFaturalatr1").treeAction.className, "TIrsaliyeFaturalastir");
    // The menu action of the same item has source 220.
    EXPECT_EQ(command("AlmFaturas1").treeAction.source, 0);
    EXPECT_STREQ(command("HareketGrmeyenCariHesaplar1").treeAction.className, "Tpasifmusteri");
    // The two mended entries act as their menu items.
    EXPECT_STREQ(command("AlmadersaliyesiFaturalatr1").treeAction.className, "TIrsaliyeFaturalastir");
    EXPECT_EQ(command("StokTanm1").treeAction.kind, ActionKind::StockCardNew);
    // A command the tree's table lacks behaves as its menu item.
    EXPECT_STREQ(command("HizmetBakiyeListesi1").treeAction.className, "Thizmetbakiye");
}

TEST(QuickButtons, areDeclaredOnTheirPlacesInOrder) {
    int header = 0, operations = 0, reports = 0;
    for (const QuickButton& button : quickButtons()) {
        header += button.place == ButtonPlace::Header;
        operations += button.place == ButtonPlace::Operations;
        reports += button.place == ButtonPlace::Reports;
    }
    // Together 43 buttons on these three places.
    EXPECT_EQ(header, 11);
    EXPECT_EQ(operations, 18);
    EXPECT_EQ(reports, 14);
    // Only the two ends of the list are pinned, so a button moved within it passes unnoticed.
    EXPECT_EQ(quickButtons().front().name, QStringLiteral("cari"));
    EXPECT_EQ(quickButtons().back().name, QStringLiteral("bakiyegoster"));
}

TEST(QuickButtons, showOnlyForExactlyEvet) {
    session::TSirketBilgileri login;
    // The lambda holds the login by reference, so each call sees the settings as they are at that
    // moment. The names come out in the order the buttons are declared.
    auto shownNames = [&] {
        QStringList names;
        for (const QuickButton& button : quickButtons()) {
            if (quickButtonShown(button, login))
                names << button.name;
        }
        return names;
    };
    // With no setting made, just these two buttons show, and they stay in every later list.
    EXPECT_EQ(shownNames(), QStringList({"dxButton34", "dxButton1"}));
    login.alis = QStringLiteral("evet");
    EXPECT_EQ(shownNames(), QStringList({"dxButton34", "dxButton1"}));
    login.alis = QStringLiteral("EVET");
    // One setting can bring out several buttons, here alis, alisfisi and alis1. They take their
    // declared places among the others and aren't appended at the end.
    EXPECT_EQ(shownNames(), QStringList({"alis", "dxButton34", "dxButton1", "alisfisi", "alis1"}));
    login.alis.clear();
    login.odemegirisi = QStringLiteral("EVET");
    // A setting and the button it shows need not share a name: odemegirisi brings out dokunmatik,
    // and odemegirisi2 below brings out the button odemegirisi.
    EXPECT_EQ(shownNames(), QStringList({"dokunmatik", "dxButton34", "dxButton1"}));
    login.odemegirisi2 = QStringLiteral("EVET");
    EXPECT_EQ(shownNames(), QStringList({"dokunmatik", "dxButton34", "dxButton1", "odemegirisi"}));
}

}  // namespace
}  // namespace zitra::shell
