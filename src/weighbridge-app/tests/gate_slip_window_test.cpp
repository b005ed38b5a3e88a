// The frame of the gate's slip windows, on a member of three fields that only notes what the frame asked of
// it.
#include "weighbridge-app/gate_slip_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"
#include "ui/layout_builder.h"

using namespace zitra::weighbridge;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::typeText;

namespace {

// Opens the frame's helpers to the tests through public wrappers, and answers the frame's hooks by
// adding their names to steps, so that a test can compare what was called and in which order.
class NotingSlip : public GateSlipWindow {
  public:
    explicit NotingSlip(zitra::session::FormContext& context)
        : GateSlipWindow(context, "Tnotlar", QStringLiteral("NOT FİŞİ")) {
        number = new QLineEdit;
        number->setObjectName("GIRISKODU");
        date = new zitra::ui::DateBox;
        date->setObjectName("GIRISTARIHI");
        plate = new QLineEdit;
        plate->setObjectName("PLAKA");
        remark = new QLineEdit;
        remark->setObjectName("ACIKLAMA");
        // The handler just counts, which lets a test fire the timer by hand and see that this
        // function was reached.
        timer = makeSecondTimer([this] { ++ticks; });
        const CommandButtons buttons = makeCommandButtons(QStringLiteral("Sil [F3]"));
        zitra::ui::Column{
            makeHeading(), number, date,
            plate,         remark, zitra::ui::Row{buttons.save, buttons.remove, buttons.print, buttons.close}}
            .attachTo(this);
        // The number field is left out of the chain on purpose: Enter moves from date to plate to
        // remark, and a test checks that Enter in the number field leaves the focus there.
        setEnterChain({date, plate, remark});
        // Makes this window a filter of the date box too, so that an Enter sent to the box itself
        // passes through eventFilter below.
        date->installEventFilter(this);
    }

    // A slip of notes prints nothing.
    std::vector<zitra::report::TemplateHanding> handedTemplates() const override { return {}; }

    // The caption is the name the clerk reads in the refusal; tellFault decides whether a refusal
    // is told at all.
    std::optional<double> readNumber(bool tellFault) { return typedNumber(number, "Giriş Kodu", tellFault); }
    std::optional<StoredSlip> readSlip(SlipType type) { return typedSlip(number, type); }
    // The fields are taken in the order of this list, and the first that is no number ends the
    // reading. Columns written before it keep their new values, so a slip handed in here may be
    // half filled when the result is false.
    bool readNumbers(Slip& slip) {
        return takeTypedNumbers(
            slip,
            {{number, "GIRISKODU", "Giriş Kodu"}, {plate, "ADET", "Adet"}, {remark, "KASAMIKTARI", "Kasa"}});
    }
    // Returns the number the slip was stored under, which for a new slip can differ from the
    // GIRISKODU handed in.
    std::optional<double> store(const Slip& slip, SlipOrigin origin) {
        return storeShown(SlipType::Material, slip, origin);
    }
    // True tells the caller to start a new slip, not that a row was deleted: it is also true for a
    // slip that was never loaded. False means the slip shown should stay.
    bool removeAsked(std::optional<double> shown, SlipOrigin origin) {
        return deleteAsked(SlipType::Material, shown, origin, 0);
    }

    QLineEdit* number;
    zitra::ui::DateBox* date;
    QLineEdit* plate;
    QLineEdit* remark;
    QTimer* timer;
    // Names of the hooks called so far, oldest first. Showing the window already adds one, so a
    // test interested in later calls clears the list first.
    QStringList steps;
    int ticks = 0;

  protected:
    // An Enter without modifiers is swallowed only if the focus could move along the chain. At the
    // last field, or outside the chain, the event goes on to the frame's own filter like other
    // events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isPlainEnter(event) && moveAlong(qobject_cast<QWidget*>(watched)))
            return true;
        return GateSlipWindow::eventFilter(watched, event);
    }
    void startFresh() override { steps << "startFresh"; }
    void stopOnClose() override { steps << "stopOnClose"; }
    void save() override { steps << "save"; }
    void remove() override { steps << "remove"; }
    void print() override { steps << "print"; }
    void design() override { steps << "design"; }
};

// A shown and active NotingSlip with its own context, made anew by a test or by a single case so
// that messages, focus and steps of one case can't leak into the next.
struct SlipRun {
    // Must stay declared before window: members are built in this order and destroyed in reverse,
    // and the window is given a reference to this context.
    zitra::testing::TestContext run;
    NotingSlip window{run.context};

    SlipRun() {
        // The database is set before the window is shown, because showing it calls startFresh.
        run.context.setDatabase(&testDatabase());
        window.show();
        window.activateWindow();
        // Focus checks need an active window: QApplication::focusWidget() is null while no window
        // of the program has the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(GateSlipWindow, eachShowingStartsAfreshAndTheCloseStops) {
    SlipRun r;
    EXPECT_EQ(r.window.steps, QStringList{"startFresh"});
    EXPECT_EQ(r.window.objectName(), "Tnotlar");
    EXPECT_EQ(r.window.windowTitle(), QString::fromUtf8("NOT FİŞİ"));
    EXPECT_EQ(r.window.timer->objectName(), "Timer1");
    EXPECT_EQ(r.window.timer->interval(), 1000);
    // Sends the signal directly, so the handler has run when the call returns and the test needn't
    // wait the timer's second.
    QMetaObject::invokeMethod(r.window.timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(r.window.ticks, 1);
    r.window.close();
    r.window.show();
    // Closing doesn't destroy the window. The second showing calls startFresh again, which is why
    // a member has to reset itself there and not in its constructor.
    EXPECT_EQ(r.window.steps, (QStringList{"startFresh", "stopOnClose", "startFresh"}));
}

TEST(GateSlipWindow, theCommandsKeysAndButtonsReachTheSteps) {
    SlipRun r;
    // Drops the startFresh that showing the window has left, so that the comparison below starts
    // with the first key.
    r.window.steps.clear();
    r.window.plate->setFocus();
    // F2, F3 and F8 stand for save, remove and print, in the order the expected list gives them.
    // The second save in that list comes from the button.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F8}) pressKey(r.window.plate, key);
    zitra::testing::widget<QAction>(&r.window, "designAction")->trigger();
    zitra::testing::click(&r.window, "saveButton");
    EXPECT_EQ(r.window.steps, (QStringList{"save", "remove", "print", "design", "save"}));
    // The keys don't depend on the buttons: remove and print were noted above for F3 and F8,
    // although the delete button is disabled and the print button hidden.
    EXPECT_FALSE(zitra::testing::widget<QPushButton>(&r.window, "deleteButton")->isEnabled());
    EXPECT_TRUE(zitra::testing::widget<QPushButton>(&r.window, "printButton")->isHidden());
    // Escape goes through the normal close, so stopOnClose is called for it as well.
    pressKey(r.window.plate, Qt::Key_Escape);
    EXPECT_FALSE(r.window.isVisible());
    EXPECT_EQ(r.window.steps.last(), "stopOnClose");
}

TEST(GateSlipWindow, enterMovesAlongTheChainOnly) {
    SlipRun r;
    // The widgets are named through functions because the window they belong to is made before the
    // loop but after no case can know it; a lambda without captures converts to these plain
    // pointers. Where the focus must stay, from and to give the same field.
    const struct {
        const char* what;
        QWidget* (*from)(NotingSlip&);
        Qt::KeyboardModifiers modifiers;
        QWidget* (*to)(NotingSlip&);
    } cases[] = {
        {"from the date box's own line", [](NotingSlip& w) -> QWidget* { return w.date; }, Qt::NoModifier,
         [](NotingSlip& w) -> QWidget* { return w.plate; }},
        {"along the chain", [](NotingSlip& w) -> QWidget* { return w.plate; }, Qt::NoModifier,
         [](NotingSlip& w) -> QWidget* { return w.remark; }},
        {"not past its last field", [](NotingSlip& w) -> QWidget* { return w.remark; }, Qt::NoModifier,
         [](NotingSlip& w) -> QWidget* { return w.remark; }},
        {"not with a modifier", [](NotingSlip& w) -> QWidget* { return w.plate; }, Qt::ShiftModifier,
         [](NotingSlip& w) -> QWidget* { return w.plate; }},
        {"not from a field outside it", [](NotingSlip& w) -> QWidget* { return w.number; }, Qt::NoModifier,
         [](NotingSlip& w) -> QWidget* { return w.number; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* from = c.from(r.window);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return, c.modifiers);
        // Lets pending focus events be handled before the focus is compared.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.to(r.window));
    }
}

TEST(GateSlipWindow, aTypedNumberIsReadOrRefusedNamingItsField) {
    // An empty field counts as 0 and is no fault, blanks around a number are dropped, and words
    // give no value at all. A caller can thus tell "nothing typed" from "not a number" by the
    // empty optional.
    const struct {
        const char* typed;
        std::optional<double> read;
    } cases[] = {{"", 0.0}, {" 12 ", 12.0}, {"on iki", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SlipRun r;
        // The focus starts on another field, so that the check at the end shows whether the
        // refusal moved it to the number field.
        r.window.plate->setFocus();
        r.window.number->setText(QString::fromUtf8(c.typed));
        // The silent reading comes first: a message told by it would still be in the prompter's
        // record when the next line checks that it is empty.
        EXPECT_EQ(r.window.readNumber(false), c.read);
        EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty()) << "nothing is told unless asked";
        EXPECT_EQ(r.window.readNumber(true), c.read);
        if (c.read) {
            EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), r.window.plate);
        } else {
            EXPECT_EQ(r.run.prompter.messageTexts(),
                      QStringList{QString::fromUtf8(
                          "Giriş Kodu Alanına Yazılan \"on iki\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")});
            EXPECT_EQ(QApplication::focusWidget(), r.window.number);
        }
    }
}

// The slip comes in with GIRISKODU 1. "12" replaces that by 12, "on" in the plate field stops the
// reading, and the "3" behind it is not reached, so neither ADET nor KASAMIKTARI appears in the
// slip.
TEST(GateSlipWindow, typedNumbersGoIntoTheSlipUpToTheFirstThatIsNoNumber) {
    SlipRun r;
    r.window.number->setText("12");
    r.window.plate->setText("on");
    r.window.remark->setText("3");
    Slip slip{{"GIRISKODU", 1.0}};
    EXPECT_FALSE(r.window.readNumbers(slip));
    EXPECT_EQ(slip, (Slip{{"GIRISKODU", 12.0}}));
    EXPECT_EQ(r.run.prompter.messageTexts(),
              QStringList{
                  QString::fromUtf8("Adet Alanına Yazılan \"on\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")});
    EXPECT_EQ(QApplication::focusWidget(), r.window.plate);

    // Empty is 0 here as well, so ADET is stored as 0.0 and the reading goes on to the third
    // field.
    r.window.plate->setText("");
    EXPECT_TRUE(r.window.readNumbers(slip));
    EXPECT_EQ(slip, (Slip{{"GIRISKODU", 12.0}, {"ADET", 0.0}, {"KASAMIKTARI", 3.0}}));
}

TEST(GateSlipWindow, theStoredSlipOfATypedNumberOfItsOwnType) {
    zitra::testing::clearTables({"kantargiris"});
    // The rows differ in what must keep them from being found: 8 has another type, 9 another
    // company, and 0 is a full match in company and type that still may not be loaded.
    testDatabase().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA) VALUES ('1', 21, 7, '07 AB 7'), "
        "('1', 10, 8, '07 AB 8'), ('2', 21, 9, '07 AB 9'), ('1', 21, 0, '07 AB 0')");
    const struct {
        const char* typed;
        SlipType type;
        const char* plate;  // null: no slip (none is loaded under a number below 1)
    } cases[] = {{"7", SlipType::Material, "07 AB 7"}, {"7", SlipType::Fruit, nullptr},
                 {"8", SlipType::Fruit, "07 AB 8"},    {"9", SlipType::Material, nullptr},
                 {"0", SlipType::Material, nullptr},   {"", SlipType::Material, nullptr},
                 {"yedi", SlipType::Material, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SlipRun r;
        r.window.number->setText(QString::fromUtf8(c.typed));
        // A number that finds nothing, an empty field and a word all give no slip, and none of
        // them is told to the clerk.
        const auto stored = r.window.readSlip(c.type);
        ASSERT_EQ(stored.has_value(), c.plate != nullptr);
        if (stored) {
            EXPECT_EQ(stored->slip.value("PLAKA").toString(), QString::fromUtf8(c.plate));
            EXPECT_EQ(stored->number, r.window.number->text().toDouble());
        }
        EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty());
    }
}

// A missing connection must not look like a number without a slip: both return nothing, but here
// the clerk gets one message.
TEST(GateSlipWindow, aLoadWithoutAConnectionIsTold) {
    SlipRun r;
    r.run.context.setDatabase(nullptr);
    r.window.number->setText("7");
    EXPECT_FALSE(r.window.readSlip(SlipType::Material).has_value());
    ASSERT_EQ(r.run.prompter.messageTexts().size(), 1);
    EXPECT_TRUE(r.run.prompter.messageTexts()[0].startsWith(QString::fromUtf8("Veritabanı bağlantısı yok")));
}

// Counts material slips by plate without asking for the company or number, so a test sees whether
// a slip survived whatever number it ended up with.
int storedPlates(const char* plate) {
    return testDatabase()
        .scalar("SELECT COUNT(*) FROM kantargiris WHERE FISTUR = 21 AND PLAKA = ?",
                {QString::fromUtf8(plate)})
        .toInt();
}

// Number 4 is taken from the start. The slip numbered 5 goes in as it is; the one numbered 4 then
// gets 6, the number after the highest stored, and the message names both numbers.
TEST(GateSlipWindow, aNewSlipWhoseNumberWasTakenIsStoredUnderTheNextAndSaysSo) {
    zitra::testing::clearTables({"kantargiris"});
    testDatabase().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA) VALUES ('1', 21, 4, 'ESKİ')");
    SlipRun r;
    EXPECT_EQ(r.window.store({{"GIRISKODU", 5.0}, {"PLAKA", QString::fromUtf8("BEŞ")}}, SlipOrigin::New),
              5.0);
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.window.store({{"GIRISKODU", 4.0}, {"PLAKA", QString::fromUtf8("DÖRT")}}, SlipOrigin::New),
              6.0);
    EXPECT_EQ(r.run.prompter.messageTexts(),
              QStringList{QString::fromUtf8(
                  "4 numarası başka bir kantarda kullanıldığı için fiş 6 numarası ile kaydedildi.")});
    EXPECT_EQ(storedPlates("ESKİ"), 1) << "the other PC's slip is kept";
}

// The two rows are slip 7, which may be deleted, and slip 8, which is approved (KONAY 1). A case
// gives the answer to the question, the slip shown and its origin, and expects the return value,
// the rows left and the message.
TEST(GateSlipWindow, aDeleteAsksFirstAndDeletesOnlyALoadedSlipTheOfficeHasNotApproved) {
    const struct {
        const char* what;
        Answer answer;
        std::optional<double> shown;
        SlipOrigin origin;
        // Expected result of deleteAsked. "Never loaded" has true with both rows left: row 7 was
        // stored by someone else, so the window starts anew without touching it.
        bool startsNew;
        int left;  // slips left of the two
        const char* told;
    } cases[] = {
        {"declined", Answer::No, 7.0, SlipOrigin::Loaded, false, 2, nullptr},
        {"loaded", Answer::Yes, 7.0, SlipOrigin::Loaded, true, 1, nullptr},
        {"never loaded", Answer::Yes, 7.0, SlipOrigin::New, true, 2, nullptr},
        {"no number typed", Answer::Yes, std::nullopt, SlipOrigin::Loaded, true, 2, nullptr},
        {"approved", Answer::Yes, 8.0, SlipOrigin::Loaded, false, 2,
         "Bu fiş merkezde onaylanmış; kantardan değiştirilemez ve silinemez."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored again for each case, because the "loaded" case really deletes slip 7.
        zitra::testing::clearTables({"kantargiris"});
        testDatabase().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, KONAY) VALUES ('1', 21, 7, 'YEDİ', "
            "0), "
            "('1', 21, 8, 'SEKİZ', 1)");
        SlipRun r;
        // The answer has to be waiting before the call, since the question is asked inside it.
        r.run.prompter.expectQuestion(QString(), c.answer);
        EXPECT_EQ(r.window.removeAsked(c.shown, c.origin), c.startsNew);
        EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kantargiris").toInt(), c.left);
        const QStringList told = r.run.prompter.messageTexts();
        if (c.told) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(c.told))) << told[0].toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
        }
    }
}

// A member with the arrival fields the entry windows share, shown from a slip and taken back.
class ArrivalSlip : public NotingSlip {
  public:
    // The fields are laid out in a child widget because the base constructor has already given the
    // window its layout, and a Qt widget can have just one.
    explicit ArrivalSlip(zitra::session::FormContext& context) : NotingSlip(context) {
        zitra::ui::Column{entryDate, entryTime, noteDate, noteNo, item}.attachTo(new QWidget(this));
    }
    // Fills the fields from a slip. It hides QWidget::show(), so calling it on an ArrivalSlip
    // doesn't bring the window up.
    void show(const Slip& slip) { showArrival(fields(), slip); }
    // Works on its own copy of the slip and returns it, so the columns handed in can be compared
    // with those written from the fields.
    Slip taken(Slip slip) {
        takeArrival(fields(), slip);
        return slip;
    }

    // These initialisers run after the base constructor and before this constructor's body, so the
    // fields exist when the layout there uses them.
    zitra::ui::DateBox* entryDate = new zitra::ui::DateBox(this);
    QLineEdit* entryTime = new QLineEdit(this);
    zitra::ui::DateBox* noteDate = new zitra::ui::DateBox(this);
    QLineEdit* noteNo = new QLineEdit(this);
    QLineEdit* item = new QLineEdit(this);

  private:
    // The order is that of the ArrivalFields members. The plate is the one field inherited from
    // NotingSlip; the others belong to this class.
    ArrivalFields fields() const { return {entryDate, entryTime, noteDate, noteNo, plate, item}; }
};

TEST(GateSlipWindow, theArrivalFieldsShowASlipAndGiveBackWhatIsTyped) {
    zitra::testing::TestContext run;
    ArrivalSlip window(run.context);
    window.show(Slip{{"GIRISTARIHI", QDate(2026, 3, 4)},
                     {"GIRISSAATI", QTime(9, 30)},
                     {"IRSALIYETARIHI", QDate(2026, 3, 2)},
                     {"IRSALIYENO", "A-17"},
                     {"PLAKA", "07 ABC 12"},
                     {"MALADI", "PORTAKAL"}});
    EXPECT_EQ(window.entryDate->date(), QDate(2026, 3, 4));
    EXPECT_EQ(window.entryTime->text(), "09:30:00");
    EXPECT_EQ(window.noteDate->date(), QDate(2026, 3, 2));
    EXPECT_EQ(window.noteNo->text(), "A-17");
    EXPECT_EQ(window.plate->text(), "07 ABC 12");
    EXPECT_EQ(window.item->text(), "PORTAKAL");

    // Columns the fields do not show stay as they were.
    const Slip shown = window.taken(Slip{{"FIRKOD", 5}});
    EXPECT_EQ(shown.value("FIRKOD").toInt(), 5);
    EXPECT_EQ(shown.value("GIRISTARIHI").toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(shown.value("GIRISSAATI").toTime(), QTime(9, 30));
    EXPECT_EQ(shown.value("IRSALIYETARIHI").toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(shown.value("IRSALIYENO").toString(), "A-17");
    EXPECT_EQ(shown.value("PLAKA").toString(), "07 ABC 12");
    EXPECT_EQ(shown.value("MALADI").toString(), "PORTAKAL");

    // A plate loses the blanks around it, and "10:05:40" keeps its seconds. Text that is no time,
    // like "saat", and an empty field both come back as an invalid QTime, not as midnight.
    const struct {
        const char* plate;
        const char* time;
        const char* takenPlate;
        QTime takenTime;
    } cases[] = {
        {"  07 ABC 12 ", "10:05:40", "07 ABC 12", QTime(10, 5, 40)},
        {"07 XY 3", "saat", "07 XY 3", QTime()},
        {"", "", "", QTime()},
    };
    for (const auto& c : cases) {
        zitra::testing::replaceText(window.plate, QString::fromUtf8(c.plate));
        zitra::testing::replaceText(window.entryTime, QString::fromUtf8(c.time));
        // Starts from a slip without columns, so the values compared can come only from the
        // fields.
        const Slip slip = window.taken({});
        EXPECT_EQ(slip.value("PLAKA").toString(), QString::fromUtf8(c.takenPlate)) << c.plate;
        EXPECT_EQ(slip.value("GIRISSAATI").toTime(), c.takenTime) << c.time;
    }
}

}  // namespace
