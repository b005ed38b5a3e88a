// Every handler of the suite is connected through the guarded wrappers (ui/guarded.h): a lambda or a slot of
// our own connected with Qt's own connect, singleShot or invokeMethod would let its exceptions into Qt's
// frames. An event handler (a filter, a key, close or show handler...) is called by Qt the same way, so each
// is a function-try-block. This reads the sources and names each one that is not.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "testing/source_text.h"
#include "testing/source_tree.h"

namespace {

// The top-level arguments of the call whose "(" is at `open`; empty when it does not close.
QStringList callArguments(const QString& code, qsizetype open) {
    // An argument runs from `start` up to the next comma at depth 1 or to the closing bracket. The
    // opening "(" itself raises the depth to 1, so `start` begins one character past it.
    QStringList arguments;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            // The three kinds of bracket share one counter, so a comma inside a lambda's capture,
            // parameters or body does not split. In `connect(b, f, this, [this] { go(x, y); })`
            // the comma between x and y stands at depth 3, and the lambda stays one argument, the
            // fourth.
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--depth == 0) {
                // The last argument has no comma after it and is taken here. An empty `()`
                // therefore gives one empty string, not an empty list.
                arguments << code.mid(start, i - start).trimmed();
                return arguments;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            arguments << code.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // A call that never closes drops what was gathered; the caller's size checks then pass over
    // it.
    return {};
}

// A slot of Qt's own classes runs none of our code, or a handler already wrapped.
bool runsNoUnguardedCode(const QString& slot) {
    // Anchored at both ends, so the whole handler must be a member of a class named Q and a
    // capital: `&QWidget::close` or `qOverload<>(&QWidget::setFocus)` matches,
    // `&StockCardForm::save` does not.
    static const QRegularExpression qtMember(
        QStringLiteral(R"(^(qOverload<[^>]*>\s*\(\s*)?&Q[A-Z]\w*::\w+\s*\)?$)"));
    // Anchored at the start alone: the handler has to begin with the wrapper's call, whatever it
    // wraps.
    static const QRegularExpression wrapped(QStringLiteral(R"(^((zitra::)?ui::)?guarded\s*\()"));
    return qtMember.match(slot).hasMatch() || wrapped.match(slot).hasMatch();
}

// One finding of either check. `line` counts from 1, and `what` is the text a failure shows beside
// it.
struct RawCall {
    int line;
    QString what;
};

// The connections of `source` whose handler is run by Qt unguarded.
std::vector<RawCall> unguardedHandlers(const QString& source) {
    // The lookbehind keeps a bare `connect` from matching as the tail of another name:
    // `ui::connect`, `::connect`, `run.connect` and `disconnect` all pass. Qt's own qualified call
    // has an alternative of its own, because its colons would rule it out too.
    static const QRegularExpression call(QStringLiteral(
        R"((QObject::connect|(?<![\w.>:])connect|QTimer::singleShot|QMetaObject::invokeMethod)\s*\()"));
    // The search runs on this text and not on `source`, so that a connect in a comment or a string
    // literal is not reported; two of the snippets below hold it to that.
    const QString code = zitra::testing::sourceText(source).code;
    std::vector<RawCall> found;
    for (auto match = call.globalMatch(code); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString name = m.captured(1);
        // The pattern ends with the bracket, so the last matched character is the "(" that
        // callArguments must start from.
        const QStringList arguments = callArguments(code, m.capturedEnd() - 1);
        QString handler;
        if (name.endsWith(QLatin1String("connect"))) {
            if (arguments.size() < 3)  // another function of that name (a connection's own connect())
                continue;
            // With three arguments (sender, signal, function) the handler is the third. With four
            // or more, a context object stands before it and a connection type may follow, so it
            // is the fourth, not the last.
            handler = arguments.size() == 3 ? arguments[2] : arguments[3];
        } else if (name == QLatin1String("QTimer::singleShot")) {
            if (arguments.size() < 2)
                continue;
            // The handler is last whether or not a context object stands between it and the delay.
            handler = arguments.last();
        } else {
            // invokeMethod(object, "name", ...) calls a method by name; only a function object is a handler.
            if (arguments.size() < 2 || arguments[1].startsWith(QLatin1Char('"')))
                continue;
            // Taken by position, since a connection type such as Qt::QueuedConnection may follow
            // it.
            handler = arguments[1];
        }
        if (runsNoUnguardedCode(handler))
            continue;
        // The breaks before the call are counted in `code`, so the number fits the file only as
        // long as `code` keeps the source's line breaks.
        const int line = int(code.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        // A lambda may run over many lines; simplified() and the cut to 60 characters keep each
        // finding on one line.
        found.push_back(
            {line, name + QStringLiteral("(... ") + handler.simplified().left(60) + QLatin1Char(')')});
    }
    return found;
}

// The definitions in `source` of an event handler Qt calls from its own frames whose body is not a
// function-try-block.
std::vector<RawCall> unguardedEventHandlers(const QString& source) {
    // A name is built from a first part, a middle that may be empty, and "Event": key + Press +
    // Event, or show + Event. The "{" required after the parameters and specifiers tells a
    // definition from a declaration or a call. In `if (filter->eventFilter(watched, event)) {` a
    // second ")" comes before the brace, so it does not match. Parameters may hold one level of
    // nested brackets.
    static const QRegularExpression definition(QStringLiteral(
        R"(\b(eventFilter|event|(key|mouse|mouseDoubleClick|wheel|focus|close|show|hide|change|resize|move|)"
        R"(paint|contextMenu|action|timer|enter|leave|drag|dragEnter|dragMove|drop|inputMethod)(Press|Release|)"
        R"(In|Out|Enter|Move|)Event)\s*\(([^()]|\([^()]*\))*\)\s*(const\s*)?(override\s*)?(final\s*)?(?<try>try\s*)?\{)"));
    const QString code = zitra::testing::sourceText(source).code;
    std::vector<RawCall> found;
    for (auto match = definition.globalMatch(code); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // The group is empty when the body opens without `try`. Only the keyword is looked for;
        // the catch clauses are not read.
        if (!m.captured(QStringLiteral("try")).isEmpty())
            continue;
        const int line = int(code.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        found.push_back({line, m.captured(1)});
    }
    return found;
}

// A snippet and the number of findings expected in it, used by the tables of both checks.
struct SourceCase {
    const char* code;
    int unguarded;
};

// The check itself, on snippets: what it must name and what it must let pass.
TEST(GuardedSources, theCheckNamesEveryRawHandlerAndLetsGuardedAndQtSlotsPass) {
    // The last snippet is read again after the loop for its line number, so new ones go before it.
    const SourceCase cases[] = {
        {"connect(b, &QPushButton::clicked, this, [this] { save(); });", 1},
        {"QObject::connect(b, &QPushButton::clicked, parent, std::move(run));", 1},
        {"connect(b, &QPushButton::clicked, this, &StockCardForm::save);", 1},
        {"connect(model, &QAbstractItemModel::modelReset, this, follow, Qt::QueuedConnection);", 1},
        {"QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });", 1},
        {"QTimer::singleShot(0, this, [this] { code_->setFocus(); });", 1},
        {"QTimer::singleShot(0, [read] { read(); });", 1},
        {"QMetaObject::invokeMethod(\n    this, [this] { settle(); }, Qt::QueuedConnection);", 1},
        {"ui::connect(b, &QPushButton::clicked, this, [this] { save(); });", 0},
        {"zitra::ui::connect(b, &QPushButton::clicked, this, &StockCardForm::save);", 0},
        {"ui::singleShot(0, this, [this] { close(); });", 0},
        {"QMetaObject::invokeMethod(this, ui::guarded([this] { flush(); }), Qt::QueuedConnection);", 0},
        {"connect(close, &QPushButton::clicked, this, &QWidget::close);", 0},
        {"QMetaObject::invokeMethod(code_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);", 0},
        {"QMetaObject::invokeMethod(timer, \"timeout\");", 0},
        {"if (!run.connect())\n    return 1;\nbool ProgramRun::connect() {", 0},
        {"::connect(server, address, sizeof address);", 0},
        {"// connect(b, &QPushButton::clicked, this, [this] { save(); });", 0},
        {"const char* text = \"connect(b, &QPushButton::clicked, this, [this] { save(); })\";", 0},
        {"x = 1;\n\nconnect(b, &QPushButton::clicked, this, [this] {\n    if (a, b) go(\"), [\");\n});", 1},
    };
    for (const SourceCase& c : cases) {
        const std::vector<RawCall> found = unguardedHandlers(QString::fromUtf8(c.code));
        EXPECT_EQ(int(found.size()), c.unguarded) << c.code;
    }
    const std::vector<RawCall> last = unguardedHandlers(QString::fromUtf8(cases[std::size(cases) - 1].code));
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front().line, 3);
}

TEST(GuardedSources, noHandlerOfTheSuiteIsConnectedOutsideTheGuardedWrappers) {
    const std::vector<zitra::testing::SourceFile> sources = zitra::testing::suiteSources(true);
    // An empty or wrong directory would give no findings and let the test pass, so a large number
    // of files is asked for first.
    ASSERT_GT(sources.size(), 500u) << "ZITRA_SOURCE_DIR names no source tree";
    QStringList unguarded;
    for (const zitra::testing::SourceFile& source : sources) {
        // The wrappers' own header is left out by its exact path; if it moves, this has to follow.
        if (source.path == QLatin1String("src/core/ui/guarded.h"))
            continue;
        // The handler's text is put in last, so a "%1" within it is not taken for a placeholder.
        for (const RawCall& raw : unguardedHandlers(source.text))
            unguarded << QStringLiteral("%1:%2: %3").arg(source.path).arg(raw.line).arg(raw.what);
    }
    // Checked once after the loop, so that a single run lists every finding.
    EXPECT_TRUE(unguarded.isEmpty()) << unguarded.size() << " handlers connected outside ui::connect, "
                                     << "ui::singleShot or ui::guarded:\n"
                                     << unguarded.join(QLatin1Char('\n')).toStdString();
}

TEST(GuardedSources, theEventCheckNamesAHandlerWithoutItsTryBlockOnly) {
    const SourceCase cases[] = {
        {"bool Form::eventFilter(QObject* watched, QEvent* event) {\n    return false;\n}", 1},
        {"void Form::keyPressEvent(QKeyEvent* event) {}", 1},
        {"void closeEvent(QCloseEvent* e) override { save(); }", 1},
        {"bool event(QEvent* e) override {\n return QWidget::event(e); }", 1},
        {"bool Form::eventFilter(QObject* watched, QEvent* event) try {\n    return false;\n} catch (...) {}",
         0},
        {"void showEvent(QShowEvent* e) override try { go(); } catch (...) {}", 0},
        {"void keyPressEvent(QKeyEvent* event) override;", 0},
        {"QWidget::closeEvent(event);", 0},
        {"if (filter->eventFilter(watched, event)) {\n    return true;\n}", 0},
        {"const bool taken = QDialog::event(e);", 0},
    };
    for (const SourceCase& c : cases)
        EXPECT_EQ(int(unguardedEventHandlers(QString::fromUtf8(c.code)).size()), c.unguarded) << c.code;
}

TEST(GuardedSources, everyEventHandlerOfTheSuiteIsAFunctionTryBlock) {
    // No file is left out here, unlike in the test of the connections: guarded.h is not skipped if
    // it is among these sources.
    const std::vector<zitra::testing::SourceFile> sources = zitra::testing::suiteSources();
    ASSERT_GT(sources.size(), 500u) << "ZITRA_SOURCE_DIR names no source tree";
    QStringList unguarded;
    for (const zitra::testing::SourceFile& source : sources)
        for (const RawCall& raw : unguardedEventHandlers(source.text))
            unguarded << QStringLiteral("%1:%2: %3").arg(source.path).arg(raw.line).arg(raw.what);
    EXPECT_TRUE(unguarded.isEmpty()) << unguarded.size()
                                     << " event handlers whose body is no function-try-block ending in "
                                     << "ui::toldHandlerError or ui::tellCurrentException:\n"
                                     << unguarded.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
