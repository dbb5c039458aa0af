/*
 * Reads a video file back through FFmpeg and fills a VideoProbe. ProbeVideo opens the file, picks
 * its best video stream and opens a decoder for it. It then feeds that stream's packets to the
 * decoder and flushes it at the end. After each packet and after the flush, TakeFrames drains
 * every decoded frame, counting them and keeping the first and last as RGB32 pictures. Reading
 * owns the FFmpeg objects, so early returns on failure free them as well.
 */
#include "VideoProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace {

// swscale writes whole vectors, past the end of a row: into a picture with
// room to spare, then cut to size.
QImage ToPicture(const AVFrame& frame) {
  // Width is rounded up to a multiple of 64, and one spare row is added, so the scaler's overrun
  // lands inside the picture; for example 503 wide gives (503 + 63) / 64 * 64 = 512.
  QImage picture((frame.width + 63) / 64 * 64, frame.height + 1, QImage::Format_RGB32);
  SwsContext* scaler = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                      frame.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
  std::uint8_t* const planes[1] = {picture.bits()};
  const int strides[1] = {static_cast<int>(picture.bytesPerLine())};
  sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
  sws_freeContext(scaler);
  return picture.copy(0, 0, frame.width, frame.height);
}

// Holds every FFmpeg object of one reading, so its destructor releases them on each return from
// ProbeVideo, the failures included.
struct Reading {
  ~Reading() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
  }
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
};

// The loop ends when the decoder has no frame ready, so it can be called after any packet.
void TakeFrames(Reading& reading, VideoProbe& probe, double timeBase, double& firstTime) {
  while (avcodec_receive_frame(reading.decoder, reading.frame) >= 0) {
    const double time = static_cast<double>(reading.frame->best_effort_timestamp) * timeBase;
    // The post-increment tests the count before it grows, so only the first decoded frame sets
    // first and firstTime.
    if (probe.frames++ == 0) {
      probe.first = ToPicture(*reading.frame);
      firstTime = time;
    }
    probe.last = ToPicture(*reading.frame);
    // Seconds run from the first frame's best-effort time to the latest: with a time base of
    // 1/1000, stamps 0 and 400 give 0.4.
    probe.seconds = time - firstTime;
  }
}

// Returns a fresh probe, so whatever was read before the failure is not reported.
VideoProbe Failed(const char* why) {
  VideoProbe probe;
  probe.error = why;
  return probe;
}

}  // namespace

VideoProbe ProbeVideo(const QString& path) {
  VideoProbe probe;
  Reading reading;
  const QByteArray name = path.toUtf8();
  if (avformat_open_input(&reading.format, name.constData(), nullptr, nullptr) < 0) return Failed("cannot open");
  if (avformat_find_stream_info(reading.format, nullptr) < 0) return Failed("no stream information");
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(reading.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0 || codec == nullptr) return Failed("no video stream");
  const AVStream* stream = reading.format->streams[index];
  reading.decoder = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(reading.decoder, stream->codecpar);
  if (avcodec_open2(reading.decoder, codec, nullptr) < 0) return Failed("cannot decode");
  probe.codec = avcodec_get_name(stream->codecpar->codec_id);
  const char* pixelFormat = av_get_pix_fmt_name(static_cast<AVPixelFormat>(stream->codecpar->format));
  // An unknown format has no name, and then the field is left empty.
  probe.pixelFormat = pixelFormat != nullptr ? pixelFormat : "";
  probe.size = QSize(stream->codecpar->width, stream->codecpar->height);
  const double timeBase = av_q2d(stream->time_base);
  double firstTime = 0;
  while (av_read_frame(reading.format, reading.packet) >= 0) {
    // Packets of other streams are skipped. Each packet is unreferenced so that the same AVPacket
    // can be reused for the next read.
    if (reading.packet->stream_index == index) avcodec_send_packet(reading.decoder, reading.packet);
    av_packet_unref(reading.packet);
    TakeFrames(reading, probe, timeBase, firstTime);
  }
  // A null packet puts the decoder into draining mode, so frames it still holds are returned by
  // the last TakeFrames.
  avcodec_send_packet(reading.decoder, nullptr);
  TakeFrames(reading, probe, timeBase, firstTime);
  return probe;
}
