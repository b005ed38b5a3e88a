#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

// What pdfinfo (poppler-utils) reads of a PDF file, so a test takes the file's word, not the writer's.
namespace zitra::report_form::testing {

struct PdfPages {
    int pages = 0;
    QSizeF sizePt;  // the first page as shown: its rotation applied
};

// nullopt when pdfinfo is missing or cannot read the file.
std::optional<PdfPages> pdfPages(const QString& fileName);

// Whether the first page's lines of text run down the sheet (the page turned a quarter onto its paper, as a
// printer takes a landscape page on a portrait sheet) rather than across it: judged by the places of its
// characters (pdftotext -bbox), so neither pixels nor fonts matter. nullopt when the page holds no text.
std::optional<bool> textRunsDown(const QString& fileName);

// A word of a page with its box in points from the page's top left, as pdftotext -bbox reads it.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPageWords {
    QSizeF sizePt;  // as shown
    std::vector<PdfWord> words;
};
// The first page's size and words; nullopt when pdftotext is missing or cannot read the file.
std::optional<PdfPageWords> firstPageWords(const QString& fileName);

inline double pointsOf(double mm) {
    return mm * 72 / 25.4;
}

}  // namespace zitra::report_form::testing
