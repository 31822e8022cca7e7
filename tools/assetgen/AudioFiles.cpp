/*
 * Writes mono float samples to disk as Ogg Vorbis or MP3. Both writers open the file first, encode
 * in memory and return false when opening, setting up the encoder or writing fails. For Ogg,
 * samples pass through the Vorbis analysis into packets, and writePages moves the finished pages
 * to the file; for MP3, LAME encodes the whole sound in one call and a flush adds the rest.
 */
#include "Synth.hpp"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace assetgen {

namespace {

// Closes the file on every way out of the writers. unique_ptr does not call it for null, so a
// failed fopen is harmless.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// With `flush` a partly filled page is written too; without it packets wait until libogg has
// enough for a page.
bool writePages(FILE* f, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, f) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, f) != static_cast<size_t>(page.body_len)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, int serial) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, SAMPLE_RATE, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "orbolo assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing after the three header packets makes the audio start on a new page, as Vorbis in
    // Ogg demands.
    bool ok = writePages(f.get(), os, true);
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // After a failed write the packets are still taken out of the encoder, but nothing
                // more is written.
                ok = ok && writePages(f.get(), os, false);
            }
        }
    };
    const size_t chunk = 1024;
    for (size_t at = 0; ok && at < samples.size(); at += chunk) {
        // 2500 samples go in as 1024, 1024 and 452.
        const size_t n = std::min(chunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + n), buffer[0]);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // Zero samples written marks the end of the stream; the last packets follow.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    ok = ok && writePages(f.get(), os, true);
    // Cleared in reverse order of setup, since the block uses the analysis state and that state
    // uses `vi`.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok;
}

bool writeMp3(const std::string& path, const std::vector<float>& samples) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        return false;
    }
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, SAMPLE_RATE);
    lame_set_out_samplerate(lame, SAMPLE_RATE);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    // LAME's worst case is 1.25 times the samples plus 7200 bytes; the rest is extra room. 1000
    // samples give 24834 bytes.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 16384);
    const int written = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(),
                                                      static_cast<int>(samples.size()), out.data(),
                                                      static_cast<int>(out.size()));
    // A negative count is an error code, so it is tested before it is used as a length.
    bool ok = written >= 0 && std::fwrite(out.data(), 1, written, f.get()) == static_cast<size_t>(written);
    // Reuses the buffer, whose earlier content has already gone to the file.
    const int tail = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
    ok = ok && tail >= 0 && std::fwrite(out.data(), 1, tail, f.get()) == static_cast<size_t>(tail);
    lame_close(lame);
    return ok;
}

} // namespace assetgen
