#include "weighing/scale_file.h"

#include <QHash>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "format/code_page.h"

namespace zitra::weighing {

namespace {

constexpr int kMettlerToledo = 6;

// The price as the listing's text shows it (15 significant digits), its whole part: 1249.9999999999998 reads
// "1250" first, as the scales have always been given it.
double shownHundredths(double price) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, price, std::chars_format::general, 15);
    double shown = 0;
    std::from_chars(text, written.ptr, shown);
    return shown;
}

// A record as text (what a record shows).
class TextSink {
  public:
    void fixed(QStringView text, int width) {
        const QStringView cut = text.left(width);
        out_.append(cut);
        out_.resize(out_.size() + width - cut.size(), QLatin1Char(' '));
    }
    void literal(const char* text) { out_.append(QLatin1String(text)); }
    void fixedLatin1(const char* text, int width) { fixed(QString::fromLatin1(text), width); }
    void endRecord() {}
    QString take() { return std::move(out_); }

  private:
    QString out_;
};

// Records as the file's bytes in code page 1254, written field by field: letters below 128 are the same in
// the code page, the others go through the shared conversion once each. One letter is one byte, so a field
// cut to its width in letters is cut to it in bytes.
class ByteSink {
  public:
    explicit ByteSink(qsizetype reserve) { out_.reserve(reserve); }
    void fixed(QStringView text, int width) {
        char* field = room(width);
        std::memset(field, ' ', size_t(width));
        int written = 0;
        for (qsizetype i = 0; i < text.size() && written < width; ++i) {
            const char16_t unit = text[i].unicode();
            if (unit < 0x80) {
                field[written++] = char(unit);
                continue;
            }
            const qsizetype length = QChar::isHighSurrogate(unit) && i + 1 < text.size() ? 2 : 1;
            field[written++] = converted(text.mid(i, length));
            i += length - 1;
        }
    }
    void literal(const char* text) {
        const int length = int(std::strlen(text));
        std::memcpy(room(length), text, size_t(length));
    }
    void fixedLatin1(const char* text, int width) {
        char* field = room(width);
        std::memset(field, ' ', size_t(width));
        std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
    }
    // A record is made in a buffer of its own and appended whole.
    void endRecord() {
        out_.append(record_, used_);
        used_ = 0;
    }
    QByteArray take() { return std::move(out_); }

  private:
    char* room(int length) {
        if (used_ + length > int(sizeof record_)) {
            out_.append(record_, used_);
            used_ = 0;
        }
        char* at = record_ + used_;
        used_ += length;
        return at;
    }

    char converted(QStringView letter) {
        if (letter.size() != 1)
            return '?';  // a letter the code page cannot hold
        auto it = letters_.constFind(letter.front().unicode());
        if (it == letters_.constEnd()) {
            const QByteArray bytes = format::toCodePage(letter, format::CodePage::Windows1254);
            it = letters_.insert(letter.front().unicode(), bytes.isEmpty() ? '?' : bytes.front());
        }
        return *it;
    }

    QByteArray out_;
    char record_[512];
    int used_ = 0;
    QHash<char16_t, char> letters_;
};

template <typename Sink>
void writeCode(Sink& out, int model, const QString& code, bool trimmed) {
    if (model == 2)
        out.literal("29");
    else if (model == 5 || model == kMettlerToledo)
        out.literal("27");
    QStringView last6 = QStringView(code).right(6);
    if (!trimmed) {
        out.fixed(last6, 6);
        return;
    }
    // Model 6 takes the code without the blanks after it (the "27" before it keeps any blanks it starts
    // with).
    while (!last6.isEmpty() && last6.back().isSpace()) last6.chop(1);
    out.fixed(last6, int(last6.size()));
}

template <typename Sink>
void writeRecord(Sink& out, int model, const ScaleItem& item) {
    const bool lineEnd = model == 0 || model == 2 || model == 5 || model == kMettlerToledo;
    char number[32];
    if (model == kMettlerToledo) {
        writeCode(out, model, item.code, true);
        out.fixed(item.name, 25);
        out.literal("0000000");
        std::snprintf(number, sizeof number, "%04lld",
                      static_cast<long long>(std::llround(shownHundredths(item.priceHundredths))));
        out.literal(number);
        out.literal("0000000000");
    } else {
        const bool tabs = model == 0 || model == 2;
        const char* separator = tabs ? "\t" : "";
        *std::to_chars(number, number + sizeof number - 1,
                       static_cast<long long>(std::trunc(shownHundredths(item.priceHundredths))))
             .ptr = '\0';
        out.fixed(item.plu, 4);
        out.literal(separator);
        out.fixed(item.name, 28);
        out.literal(separator);
        out.fixed(item.name2, 28);
        out.literal(separator);
        out.fixedLatin1(number, tabs ? 8 : 7);
        out.literal(separator);
        out.fixed(item.shelfLife, 3);
        out.literal(separator);
        out.fixed(item.tare, 4);
        out.literal(separator);
        writeCode(out, model, item.code, false);
        out.literal(separator);
        out.fixed(item.department, 2);
        out.literal(separator);
        out.fixed(item.contents, 3);
        out.literal(separator);
    }
    if (lineEnd)
        out.literal("\r\n");
    out.endRecord();
}

}  // namespace

const QStringList& scaleModels() {
    static const QStringList models{"CAS LP 1-LP2", "CAS LP 15", "BIZERBA",       "DENSI",
                                    "DIBAL",        "A CLAS",    "METTLER TOLEDO"};
    return models;
}

QString scaleFileExtension(int model) {
    return model == 0 ? QStringLiteral("plu") : QStringLiteral("txt");
}

QString scaleRecord(int model, const ScaleItem& item) {
    TextSink out;
    writeRecord(out, model, item);
    return out.take();
}

QByteArray scaleFileBytes(int model, const std::vector<ScaleItem>& items) {
    ByteSink out(qsizetype(items.size()) * 96);
    for (const ScaleItem& item : items) writeRecord(out, model, item);
    return out.take();
}

}  // namespace zitra::weighing
