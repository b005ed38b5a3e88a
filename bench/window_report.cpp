// Opens every window and pick list the main program registers, as a user would one after another, against a
// packing group's database, and prints how long each took to show its first screen: every window, slowest
// first, then the slowest ten. A report to read, not a timed test: nothing fails for being slow.
//   window_report [--smoke] [--runs N]   (--smoke: a small database, each window opened once)
#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "db/db_error.h"
#include "support/bench_main.h"
#include "support/suite_seed.h"
#include "support/timing.h"
#include "testing/test_database.h"
#include "ui/application_start.h"
#include "zitra-app/testing/main_program_run.h"

namespace {

// A window that throws keeps `seconds` at 0 and carries the error's text in `failure`; an empty
// `failure` means every run succeeded.
struct Opening {
    QString className;
    QString title;
    double seconds = 0;  // the median of the runs
    QString failure;
};

QString milliseconds(double seconds) {
    return QString::number(seconds * 1000, 'f', 1) + QStringLiteral(" ms");
}

// Takes its own copy, so sorting leaves the caller's samples in order. At least one sample is
// required. Three samples give the middle one; the four samples 10, 40, 20 and 30 give (20 + 30) /
// 2 = 25.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// An exception in one run ends the runs of this window only: it is turned into text here, and the
// caller goes on with the next class.
Opening openRepeatedly(zitra::testing::MainProgramRun& run, const QString& className, int runs) {
    Opening opening{className, {}, 0, {}};
    std::vector<double> samples;
    try {
        for (int i = 0; i < runs; ++i) samples.push_back(run.open(className));
        opening.title = run.shownTitle();
        opening.seconds = median(samples);
    } catch (const zitra::db::DbError& error) {
        opening.failure = error.message();
    } catch (const std::exception& error) {
        opening.failure = QString::fromUtf8(error.what());
    }
    return opening;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is constructed, so this must come before
    // `app`. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bool smoke = false;
    int runs = 3;
    // Text that is no number reads as 0 and is raised to 1, so the median never gets an empty
    // list. A trailing `--runs` without a value is ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    QApplication app(argc, argv);
    zitra::ui::startApplication();
    zitra::bench::setSmokeMode(smoke);
    // Applied after the whole command line is read, so `--smoke` wins over `--runs` in either
    // order.
    if (smoke)
        runs = 1;
    QTextStream out(stdout);
    int status = 0;
    try {
        out << "Seeding " << zitra::bench::suiteLabel() << "...\n" << Qt::flush;
        zitra::bench::seedSuiteDatabase(true);
        zitra::testing::MainProgramRun run;
        std::vector<Opening> openings;
        for (const QString& className : run.classes())
            openings.push_back(openRepeatedly(run, className, runs));
        // Failed windows, at 0 seconds, sink to the end; equal times keep the order of
        // `classes()`.
        std::stable_sort(openings.begin(), openings.end(),
                         [](const Opening& a, const Opening& b) { return a.seconds > b.seconds; });
        out << "\nEvery window of the main program, opened " << runs
            << " time(s) each (median), slowest first:\n";
        const auto line = [](const Opening& opening) {
            return QStringLiteral("  %1  %2  %3")
                .arg(milliseconds(opening.seconds), 10)
                .arg(opening.className, -30)
                .arg(opening.title);
        };
        for (const Opening& opening : openings) {
            out << line(opening);
            // One failed window makes the exit status 1, but the rest of the report is still
            // printed.
            if (!opening.failure.isEmpty()) {
                out << "  failed: " << opening.failure;
                status = 1;
            }
            out << '\n';
        }
        out << "\nThe slowest ten:\n";
        for (std::size_t i = 0; i < std::min<std::size_t>(10, openings.size()); ++i)
            out << line(openings[i]) << '\n';
        out << Qt::flush;
    } catch (const zitra::db::DbError& error) {
        out << "window_report: " << error.message() << '\n';
        status = 1;
    } catch (const std::exception& error) {
        out << "window_report: " << error.what() << '\n';
        status = 1;
    }
    // Reached after a caught error too. `run` has left its scope by then, so it is destroyed
    // before its database is dropped.
    zitra::testing::dropTestDatabase();
    return status;
}
