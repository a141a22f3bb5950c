/*
 * Opens a zip archive held in memory and hands out its entries as streaming devices with size
 * limits. open enforces a size cap and then runs checkLayout, which walks the end record, the
 * zip64 records and the central directory by hand with bounds checks and rejects overlapping
 * entries. Only after that does libzip open the same bytes with consistency checks. entry finds a
 * name (exact, then case-insensitive), checks its stated sizes, and wraps the libzip file in
 * EntryDevice. EntryDevice counts inflated bytes against the entry's declared size, a ratio to its
 * compressed size, and a total shared across the reader.
 */
#include "validation/ZipReader.h"

#include <algorithm>
#include <limits>
#include <vector>
#include <zip.h>

namespace validation
{

namespace
{

// Little-endian reads with no bounds check; every caller checks the range first.
quint16 u16(const QByteArray& d, qint64 at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + at;
    return quint16(p[0] | (p[1] << 8));
}
quint32 u32(const QByteArray& d, qint64 at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
quint64 u64(const QByteArray& d, qint64 at)
{
    return quint64(u32(d, at)) | (quint64(u32(d, at + 4)) << 32);
}

QString corrupt()
{
    return QStringLiteral("arquivo compactado danificado");
}

// Inflates one entry as it is read, keeping the limits of its reader.
class EntryDevice : public QIODevice
{
public:
    // Opens itself read-only at once, so a caller can read without calling open.
    EntryDevice(ZipReader& owner, zip_file_t* file, qint64 declared, qint64 compressed)
        : m_owner(owner), m_file(file), m_declared(declared), m_compressed(compressed)
    {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~EntryDevice() override
    {
        if (m_file) zip_fclose(m_file);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // After the first failure, every further read returns -1.
        if (!m_file || m_failed) return -1;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (n < 0) return fail(corrupt());
        m_read += n;
        m_owner.addInflated(n);
        if (m_read > m_declared)
            return fail(QStringLiteral("conteúdo maior que o declarado no arquivo compactado"));
        // Example: 1000 compressed bytes allow MaxRatio * 1000 + 65536 inflated bytes; the 64 KiB
        // slack keeps tiny entries usable.
        if (m_read > ZipReader::MaxRatio * m_compressed + (64 << 10))
            return fail(QStringLiteral("conteúdo compactado em excesso (possível bomba de compactação)"));
        // This is the reader's running total across all entries, not just this one.
        if (m_owner.inflated() > ZipReader::MaxInflatedBytes)
            return fail(QStringLiteral("conteúdo grande demais"));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& why)
    {
        m_failed = true;
        m_owner.setError(why);
        setErrorString(why);
        return -1;
    }

    ZipReader& m_owner;
    zip_file_t* m_file;
    qint64 m_declared;
    qint64 m_compressed;
    qint64 m_read = 0;
    bool m_failed = false;
};

} // namespace

ZipReader::ZipReader() = default;

ZipReader::~ZipReader()
{
    if (m_zip) zip_discard(m_zip);
}

bool ZipReader::checkLayout()
{
    const QByteArray& d = m_data;
    const quint64 size = quint64(d.size());
    // Every read below is first checked with this: n bytes from at lie inside the data. Offsets
    // and sizes come from the file, so they are compared by subtraction, never by a sum that
    // could wrap.
    auto inside = [size](quint64 at, quint64 n) { return at <= size && n <= size - at; };
    // The end record is at least 22 bytes, so anything smaller is not an archive.
    if (!inside(0, 22)) return false;
    // End of central directory: the last signature within the comment's reach.
    const quint64 lowest = size - 22 > 65535 ? size - 22 - 65535 : 0;
    quint64 eocd = size - 22;
    // The search runs backward, so the last signature in reach is taken.
    while (u32(d, qint64(eocd)) != 0x06054b50) {
        if (eocd == lowest) return false;
        --eocd;
    }
    quint64 entries = u16(d, qint64(eocd) + 10);
    quint64 cdSize = u32(d, qint64(eocd) + 12);
    quint64 cdOffset = u32(d, qint64(eocd) + 16);
    // Any field saturated at its maximum means the true values are in the zip64 end record.
    if (entries == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        // The zip64 locator lies just before the end record; the zip64 end record is 56 bytes.
        if (eocd < 20) return false;
        const quint64 loc = eocd - 20;
        if (u32(d, qint64(loc)) != 0x07064b50) return false;
        const quint64 z = u64(d, qint64(loc) + 8);
        if (!inside(z, 56) || u32(d, qint64(z)) != 0x06064b50) return false;
        entries = u64(d, qint64(z) + 32);
        cdSize = u64(d, qint64(z) + 40);
        cdOffset = u64(d, qint64(z) + 48);
    }
    // The entry count is capped before the loop, so a hostile count cannot drive a long scan.
    if (entries > quint64(MaxEntries) || !inside(cdOffset, cdSize)) return false;

    struct Span {
        quint64 begin, end;
    };
    std::vector<Span> spans;
    quint64 at = cdOffset;
    const quint64 cdEnd = cdOffset + cdSize; // inside the data, checked above
    auto inCd = [&](quint64 from, quint64 n) { return from <= cdEnd && n <= cdEnd - from; };
    for (quint64 i = 0; i < entries; ++i) {
        if (!inCd(at, 46) || u32(d, qint64(at)) != 0x02014b50) return false;
        quint64 comp = u32(d, qint64(at) + 20);
        quint64 uncomp = u32(d, qint64(at) + 24);
        const quint64 nameLen = u16(d, qint64(at) + 28), extraLen = u16(d, qint64(at) + 30),
                      commentLen = u16(d, qint64(at) + 32);
        quint64 offset = u32(d, qint64(at) + 42);
        const quint64 recordLen = 46 + nameLen + extraLen + commentLen; // at most 46 + 3 * 65535
        if (!inCd(at, recordLen)) return false;
        // Zip64 sizes and offset live in the extra field.
        quint64 x = at + 46 + nameLen;
        const quint64 xEnd = x + extraLen;
        // The extra field is a run of id/length blocks; a block that runs past the field rejects
        // the archive.
        while (xEnd - x >= 4) {
            const quint16 id = u16(d, qint64(x)), len = u16(d, qint64(x) + 2);
            if (len > xEnd - x - 4) return false;
            if (id == 0x0001) {
                quint64 f = x + 4;
                const quint64 fEnd = f + len;
                auto take = [&](quint64& v) {
                    // Only values saturated at 0xFFFFFFFF are replaced, in the order uncompressed,
                    // compressed, offset.
                    if (v != 0xFFFFFFFF) return true;
                    if (fEnd - f < 8) return false;
                    v = u64(d, qint64(f));
                    f += 8;
                    return true;
                };
                if (!take(uncomp) || !take(comp) || !take(offset)) return false;
            }
            x += 4 + len;
        }
        // The entry's local header and data lie before the central directory.
        if (offset > cdOffset || cdOffset - offset < 30) return false;
        if (u32(d, qint64(offset)) != 0x04034b50) return false;
        const quint64 dataBegin = offset + 30 + u16(d, qint64(offset) + 26) + u16(d, qint64(offset) + 28);
        if (dataBegin > cdOffset || comp > cdOffset - dataBegin) return false;
        // The span runs from the local header to the end of the compressed data.
        spans.push_back({offset, dataBegin + comp});
        at += recordLen;
    }
    // After sorting by start, comparing neighbours finds any overlap: spans [0,100) and [80,150)
    // are rejected.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].begin < spans[i - 1].end) {
            m_error = QStringLiteral("entradas sobrepostas no arquivo compactado");
            return false;
        }
    return true;
}

bool ZipReader::open(const QByteArray& data)
{
    m_error.clear();
    // The size cap is checked before the data is stored.
    if (data.size() > MaxArchiveBytes) {
        m_error = QStringLiteral("arquivo grande demais");
        return false;
    }
    m_data = data;
    if (!checkLayout()) {
        // The generic message is used unless checkLayout gave a specific reason.
        if (m_error.isEmpty()) m_error = corrupt();
        return false;
    }
    zip_error_t err;
    zip_error_init(&err);
    // The source reads m_data's bytes in place, which is why the data is kept as a member while
    // m_zip lives.
    zip_source_t* src = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &err);
    if (!src) {
        zip_error_fini(&err);
        m_error = corrupt();
        return false;
    }
    m_zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    zip_error_fini(&err);
    if (!m_zip) {
        // The source is freed by hand because a failed open does not take ownership of it.
        zip_source_free(src);
        m_error = corrupt();
        return false;
    }
    return true;
}

bool ZipReader::has(const QString& name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<QIODevice> ZipReader::entry(const QString& name)
{
    if (!m_zip) return nullptr;
    const QByteArray utf8 = name.toUtf8();
    zip_int64_t index = zip_name_locate(m_zip, utf8.constData(), 0);
    if (index < 0) index = zip_name_locate(m_zip, utf8.constData(), ZIP_FL_NOCASE);
    if (index < 0) return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    // Sizes beyond the archive's own size (zip64 fields can say anything) are refused here, so
    // that the limits of EntryDevice are computed on sane numbers.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE) || st.comp_size > zip_uint64_t(m_data.size()) ||
        st.size > zip_uint64_t(std::numeric_limits<qint64>::max())) {
        setError(corrupt());
        return nullptr;
    }
    zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!f) {
        setError(corrupt());
        return nullptr;
    }
    // The device keeps a reference to this reader, so it must not outlive it.
    return std::make_unique<EntryDevice>(*this, f, qint64(st.size), qint64(st.comp_size));
}

QByteArray ZipReader::readAll(const QString& name, qint64 maxBytes)
{
    auto dev = entry(name);
    if (!dev) return {};
    QByteArray out;
    char buf[16384];
    for (;;) {
        const qint64 n = dev->read(buf, sizeof buf);
        if (n < 0) return {};
        if (n == 0) break;
        // The cap is checked before appending; a failed device read returns an empty array, with
        // the reason already set.
        if (out.size() + n > maxBytes) {
            setError(QStringLiteral("conteúdo grande demais"));
            return {};
        }
        out.append(buf, n);
    }
    return out;
}

} // namespace validation
