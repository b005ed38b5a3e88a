#pragma once

#include <QByteArray>
#include <QString>

#include "report/outcome.h"
#include "report/prepared.h"

// Text-mode output for dot-matrix printers: the character grid in code page 857 with the few ESC/P codes
// the printers need, sent raw to a print queue.
namespace zitra::report {

// The job's bytes: ESC @ (reset); on paged forms ESC C n (form length in lines); SI (condensed) when the
// template asks; then each page's lines (blanks at a line's end dropped, CR LF after each), bold texts
// between ESC E and ESC F, and a form feed after each page. A paged form stops after its last written
// line and lets the form feed advance; a continuous roll keeps every line, blank or not.
QByteArray renderTextJob(const PreparedReport& report);

// Where a raw job goes; tests put their own to capture the bytes.
class RawPrintSender {
  public:
    virtual ~RawPrintSender() = default;
    // An empty queue means the system's default queue.
    virtual Outcome send(const QString& queue, const QByteArray& bytes) = 0;
};

// Sends through CUPS: `lp [-d queue] -o raw`, the bytes on its standard input.
class LpRawSender : public RawPrintSender {
  public:
    Outcome send(const QString& queue, const QByteArray& bytes) override;
};

}  // namespace zitra::report
