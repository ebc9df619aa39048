// SaveDXF and the line layer of the file writer: every line is a text and
// CR LF, formatted straight into a fixed buffer and handed to the atomic
// file when the buffer fills, so memory stays flat whatever the drawing's
// size and no line costs an allocation.
#include "dxfwrite/SaveDXFWriter.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "common/Files.h"
#include "common/Strings.h"
#include "platform/AtomicFileWriter.h"

namespace SaveUnit {

TDXFFileWriter::TDXFFileWriter(TDXFmodel& m, AtomicFileWriter& file)
    : m_(m), file_(file), buf_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

void TDXFFileWriter::Flush() {
    if (len_ > 0 && !failed_ && !file_.Write(buf_.get(), len_)) failed_ = true;
    len_ = 0;
}

void TDXFFileWriter::Line(std::string_view bytes) {
    if (bytes.size() + 2 > kBufferSize) {
        // A value longer than the buffer goes out on its own.
        Flush();
        if (!failed_ && !(file_.Write(bytes.data(), bytes.size()) && file_.Write("\r\n", 2))) failed_ = true;
        return;
    }
    char* p = Room(bytes.size() + 2);
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    Done(Crlf(p + bytes.size()));
}

void TDXFFileWriter::Pair(int code, std::string_view ascii) {
    if (ascii.size() + kNumberLine + 2 > kBufferSize) {
        Code(code);
        Line(ascii);
        return;
    }
    char* p = PutCode(code, Room(kNumberLine + ascii.size() + 2));
    if (!ascii.empty()) std::memcpy(p, ascii.data(), ascii.size());
    Done(Crlf(p + ascii.size()));
}

void TDXFFileWriter::OutStr(const std::u16string& s) {
    work_.clear();
    if (R2007()) {
        TDXFTextEncoder::Utf8(s, work_);
    } else {
        enc_.Ansi(s, work_);
    }
    Line(work_);
}

void TDXFFileWriter::OutName(const std::u16string& s) { OutStr(R12() ? UpperStr(s) : s); }

const std::string& TDXFFileWriter::Cached(TNameCache& c, std::size_t i, const std::u16string& s, bool name) {
    if (i >= c.ready.size()) {
        c.ready.resize(i + 1, 0);
        c.text.resize(i + 1);
    }
    if (!c.ready[i]) {
        std::string& t = c.text[i];
        t.clear();
        const std::u16string& u = name && R12() ? UpperStr(s) : s;
        if (R2007()) {
            TDXFTextEncoder::Utf8(u, t);
        } else {
            enc_.Ansi(u, t);
        }
        c.ready[i] = 1;
    }
    return c.text[i];
}

void TDXFFileWriter::OutReal(int code, double v) {
    char* p = PutCode(code, Room(2 * kNumberLine));
    if (std::isfinite(v)) {
        p = WriteDXFReal(v, p);
    } else {
        // NaN or infinity: no reader takes it, so the whole save fails.
        failed_ = true;
        std::memcpy(p, "0.0", 3);
        p += 3;
    }
    Done(Crlf(p));
}

void TDXFFileWriter::OutPointN(int n, double x, double y, double z) {
    OutReal(10 + n, x);
    OutReal(20 + n, y);
    OutReal(30 + n, z);
}

int TDXFFileWriter::OutHandle(int code) {
    const int h = m_.DXFHnd++;
    PairHex(code, h);
    return h;
}

double TDXFFileWriter::DrawScale() const { return m_.Spa <= 0 ? m_.pscale : m_.deLgp[0].sc; }

void TDXFFileWriter::OutComment() {
    OutStrA("999");
    OutStr(m_.AppNam);
}

void TDXFFileWriter::OutEOF() { Pair(0, "EOF"); }

bool TDXFFileWriter::WriteAll() {
    OutComment();
    OutHeader();
    if (!R12()) OutClasses();
    OutTables();
    OutBlocks();
    OutEntities();
    if (!R12()) OutObjects();
    OutEOF();
    Flush();
    return !failed_;
}

bool TDXFmodel::SaveDXF(const std::filesystem::path& src, const std::filesystem::path& dst) {
    DXFHnd = 1;
    srcName = PathText(src);
    srcPath_ = src;
    // The image writer sets the handles of the images it writes; one left
    // out must not keep a handle from an earlier save.
    for (TDXF_Image& im : deImag) im.hnd = 0;
    for (TDXF_BlockDef& b : deBlockDef)
        for (TDXF_Image& im : b.dmImag) im.hnd = 0;
    // The file goes to a temporary name beside dst and replaces dst only
    // once it is complete: a failed save leaves whatever dst held.
    AtomicFileWriter file(dst);
    if (!file.Open()) return false;
    DXFHnd = Ltn + 6;
    TDXFFileWriter writer(*this, file);
    if (!writer.WriteAll()) {
        file.Abandon();
        return false;
    }
    if (!file.Commit()) return false;
    // R12 has no IMAGE entities: nothing of its files is needed beside it.
    if (deFListN() > 0 && Ver != 0) CopyImageFiles();
    return true;
}

}  // namespace SaveUnit
