/*
 * Makes a short sine tone and encodes it in memory as WAV, Ogg Vorbis or MP3. Each encoder takes
 * mono 16-bit samples at RATE and returns a whole file as a byte string, which write() puts on
 * disk. The WAV header is built by hand, the other two formats by libvorbis and LAME. An encoder
 * that rejects its settings yields an empty string.
 */
#pragma once

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Tiny sounds made on the spot, so that the mixer tests decode real files of each format.
namespace test_sounds {

// Samples per second, shared by the tone and all three encoders; samples made at another rate
// would play at the wrong speed and pitch.
constexpr int RATE = 22050;

// A 440 Hz tone of `seconds`, mono, 16 bits.
inline std::vector<int16_t> tone(double seconds = 0.25) {
    // The count is cut to a whole number: 22050 * 0.25 = 5512.5 gives 5512 samples.
    std::vector<int16_t> samples(static_cast<size_t>(RATE * seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / RATE));
    }
    return samples;
}

// Writes the lowest byte first, as RIFF demands, whatever the byte order of the machine:
// 0x01020304 becomes 04 03 02 01.
inline void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
inline void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

inline std::string wav(const std::vector<int16_t>& samples) {
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // This size covers all that follows it: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, plus the samples. For 5512 samples that is 36 + 11024 = 11060.
    put32(out, 36 + bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, RATE);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // mono 16-bit and must agree.
    put32(out, RATE * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, bytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

inline std::string ogg(const std::vector<int16_t>& samples) {
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, RATE, 0.1f) != 0) return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    ogg_packet packet;
    // A page points into memory of the stream, so it is copied out before the next libogg call.
    auto writePage = [&] { out.append(reinterpret_cast<char*>(page.header), page.header_len).append(reinterpret_cast<char*>(page.body), page.body_len); };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A Vorbis stream must open with these three packets in this order. The flush then closes
    // their last page, so that audio starts on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) writePage();

    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) buffer[0][i] = samples[i] / 32768.0f;
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // A count of zero marks the end of the sound; without it the encoder would hold back the last
    // blocks and wait for more.
    vorbis_analysis_wrote(&dsp, 0);
    // Samples come out as blocks, blocks become packets through the bitrate manager, and packets
    // are gathered into pages. The flush afterwards writes the last, partly filled page.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) writePage();
        }
    }
    while (ogg_stream_flush(&stream, &page)) writePage();

    // Taken down in reverse order of set-up, because the block depends on the encoder state, and
    // that state on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

inline std::string mp3(std::vector<int16_t> samples) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, RATE);
    lame_set_mode(lame, MONO);
    lame_set_quality(lame, 7);
    std::string out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    // LAME's worst case is 1.25 times the samples plus 7200 bytes, with 7200 more for the flush.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), buffer.data(),
                               static_cast<int>(buffer.size()));
    if (n > 0) out.append(reinterpret_cast<char*>(buffer.data()), n);
    // Fetches the frames LAME still holds. It reuses the buffer from its start, so the first part
    // had to be appended before.
    n = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) out.append(reinterpret_cast<char*>(buffer.data()), n);
    lame_close(lame);
    return out;
}

inline void write(const std::string& path, const std::string& bytes) {
    // Binary mode keeps newline bytes as they are, and the stream closes with the statement, so
    // the file can be read on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace test_sounds
