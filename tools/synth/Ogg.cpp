/*
 * Encodes a whole track in memory and writes the file in one go at the end. Samples pass from the
 * track to the Vorbis analysis in chunks, come out as packets, are gathered into Ogg pages and are
 * appended to a byte string. The three header packets must go in before the audio, and the end of
 * input must be signalled before the last flush.
 */
#include "Ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// libvorbis keeps its state in C structs that must be cleared in order.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised, so a refused format does not make the
    // destructor clear what was never set up.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Cleared in reverse order of setup: the block refers to the dsp state, and that to info,
        // which therefore goes last.
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's allocations, and both destructors would free them.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

void writeOgg(const std::filesystem::path& path, const Track& track, double quality) {
    auto fail = [&](const std::string& why) { throw std::runtime_error(path.string() + ": " + why); };
    Encoder e;
    // Always two channels, matching the copy loop below. This must succeed before the dsp state is
    // built from info.
    if (vorbis_encode_init_vbr(&e.info, 2, track.rate(), float(quality)) != 0) fail("the encoder refused the format");
    vorbis_comment_add_tag(&e.comment, "ENCODER", "rotorstorm synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x52535452);  // a fixed serial keeps the build repeatable
    e.dspReady = true;

    std::string bytes;
    ogg_page page;
    // Moves finished pages into bytes. Without flush, packets stay in the stream until they fill a
    // page; with it, a part-filled page comes out too.
    auto take = [&](bool flush) {
        while ((flush ? ogg_stream_flush(&e.stream, &page) : ogg_stream_pageout(&e.stream, &page)) != 0) {
            bytes.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
            bytes.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
        }
    };

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    take(true);  // audio starts on a page of its own

    auto encodeReady = [&] {
        ogg_packet packet;
        // A block comes out only once enough samples are in, so a chunk may yield none or several.
        // Each is analysed, passed to the bitrate manager and collected from there as packets,
        // which is why vorbis_analysis gets no packet of its own.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                take(false);
            }
        }
    };
    constexpr std::size_t CHUNK = 4096;
    for (std::size_t at = 0; at < track.size(); at += CHUNK) {
        const std::size_t n = std::min(CHUNK, track.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
        // The library lends one float array per channel with room for n samples;
        // vorbis_analysis_wrote then says how many were filled.
        for (int c = 0; c < 2; ++c) std::copy_n(track.channel(c).begin() + std::ptrdiff_t(at), n, buffer[c]);
        vorbis_analysis_wrote(&e.dsp, int(n));
        encodeReady();
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end: the last page says how many samples there are
    encodeReady();
    take(true);

    // Opened only after encoding has succeeded, so an encoder error leaves an existing file
    // untouched.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing first writes out the stream's buffer, so the check below also catches errors such as
    // a full disk.
    file.close();
    if (!file) fail("cannot write");
}

}  // namespace synth
