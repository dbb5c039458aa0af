#include "app/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/PictureNames.h"
#include "app/SafeFile.h"
#include "render/RenderFrame.h"

namespace {

std::runtime_error CannotSave(const QString& path, const QString& reason) {
  return std::runtime_error(CannotSaveMessage(path, reason));
}

QString LibraryError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromLocal8Bit(text);
}

struct ContainerDesign {
  const char* muxer;
  const char* encoder;
};

ContainerDesign DesignOf(VideoContainer container) {
  return container == VideoContainer::Mp4 ? ContainerDesign{"mp4", "libx264"} : ContainerDesign{"webm", "libvpx-vp9"};
}

// Through a symbolic link to the file it leads to, as a save goes.
QString WrittenPath(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Fast enough to keep up with the window at its usual size on two cores,
// with the lines' edges kept sharp; the formats' own defaults for the rest.
AVDictionary* EncoderOptions(VideoContainer container) {
  AVDictionary* options = nullptr;
  if (container == VideoContainer::Mp4) {
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "18", 0);
  } else {
    av_dict_set(&options, "deadline", "realtime", 0);
    av_dict_set(&options, "cpu-used", "8", 0);
    av_dict_set(&options, "row-mt", "1", 0);
    av_dict_set(&options, "crf", "28", 0);
  }
  return options;
}

// A new file is readable by everyone and writable by its owner, as files
// usually are; a replaced one keeps its permissions.
QFileDevice::Permissions PermissionsFor(const QString& target) {
  const QFileInfo existing(target);
  if (existing.exists()) return existing.permissions();
  return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
         QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

}  // namespace

VideoContainer VideoContainerOf(const QString& path) {
  const qsizetype dot = ExtensionDot(path);
  const QString extension = dot < 0 ? QString() : path.mid(dot + 1).toLower();
  if (extension == QStringLiteral("mp4")) return VideoContainer::Mp4;
  if (extension == QStringLiteral("webm")) return VideoContainer::WebM;
  if (dot < 0) throw CannotSave(path, QStringLiteral("a video's name ends in .mp4 or .webm"));
  throw CannotSave(path, QStringLiteral("no video format is known for \".%1\" (give .mp4 or .webm)")
                             .arg(path.mid(dot + 1)));
}

QSize VideoFrameSize(QSize size) { return {size.width() + size.width() % 2, size.height() + size.height() % 2}; }

struct VideoFile::Encoding {
  Encoding(const QString& named, QSize pictureSize)
      : path(named), target(WrittenPath(named)), size(VideoFrameSize(pictureSize)) {}
  ~Encoding() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    if (format != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  std::runtime_error Failed(const QString& reason) const { return CannotSave(path, reason); }
  std::runtime_error Failed(int code) const { return Failed(LibraryError(code)); }
  void Check(int result) const {
    if (result < 0) throw Failed(result);
  }

  void OpenTemporaryFile();
  void OpenEncoder(VideoContainer container, int framesPerSecond, int timeScale);
  void OpenFile(VideoContainer container);
  const QImage& Placed(const QImage& picture);
  void Send(const AVFrame* sent);

  QString path;    // as the user gave it, for messages
  QString target;  // the file replaced
  QSize size;      // of the frames
  QTemporaryFile temporary;
  QByteArray url;  // the temporary file, as FFmpeg opens it
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  QImage placed;  // a picture of another size on the background, at the frames' size
};

// Hidden beside the target, so that the rename stays on one file system.
void VideoFile::Encoding::OpenTemporaryFile() {
  const QFileInfo info(target);
  temporary.setFileTemplate(info.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
  if (!temporary.open()) throw Failed(temporary.errorString());
  temporary.setPermissions(PermissionsFor(target));
  temporary.close();
  // "file:" keeps a name with a colon in it from being taken for another protocol.
  url = "file:" + temporary.fileName().toUtf8();
}

void VideoFile::Encoding::OpenEncoder(VideoContainer container, int framesPerSecond, int timeScale) {
  const ContainerDesign design = DesignOf(container);
  const AVCodec* codec = avcodec_find_encoder_by_name(design.encoder);
  if (codec == nullptr) throw Failed(QStringLiteral("FFmpeg's libraries have no %1 encoder").arg(design.encoder));
  Check(avformat_alloc_output_context2(&format, nullptr, design.muxer, url.constData()));
  encoder = avcodec_alloc_context3(codec);
  if (encoder == nullptr) throw Failed(AVERROR(ENOMEM));
  encoder->width = size.width();
  encoder->height = size.height();
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->sample_aspect_ratio = AVRational{1, 1};
  encoder->time_base = AVRational{1, timeScale};
  encoder->framerate = AVRational{framesPerSecond, 1};
  encoder->color_range = AVCOL_RANGE_MPEG;
  encoder->colorspace = AVCOL_SPC_BT709;
  encoder->color_primaries = AVCOL_PRI_BT709;
  encoder->color_trc = AVCOL_TRC_BT709;
  if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = EncoderOptions(container);
  const int opened = avcodec_open2(encoder, codec, &options);
  av_dict_free(&options);
  Check(opened);
}

void VideoFile::Encoding::OpenFile(VideoContainer container) {
  stream = avformat_new_stream(format, nullptr);
  if (stream == nullptr) throw Failed(AVERROR(ENOMEM));
  Check(avcodec_parameters_from_context(stream->codecpar, encoder));
  stream->time_base = encoder->time_base;
  stream->avg_frame_rate = encoder->framerate;
  Check(avio_open(&format->pb, url.constData(), AVIO_FLAG_WRITE));
  // The index at the front: a second pass moves it there once the frames are written.
  AVDictionary* options = nullptr;
  if (container == VideoContainer::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
  const int written = avformat_write_header(format, &options);
  av_dict_free(&options);
  Check(written);

  frame = av_frame_alloc();
  packet = av_packet_alloc();
  if (frame == nullptr || packet == nullptr) throw Failed(AVERROR(ENOMEM));
  frame->format = encoder->pix_fmt;
  frame->width = size.width();
  frame->height = size.height();
  Check(av_frame_get_buffer(frame, 0));
  // The device's pictures are full-range RGB; the video is limited-range BT.709, as tagged.
  scaler = sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGB32, size.width(), size.height(),
                          AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  if (scaler == nullptr) throw Failed(QStringLiteral("FFmpeg cannot convert the pictures for this video"));
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
}

// The picture itself when it has the frames' size; otherwise it is copied
// onto the background at the top left, which pads an odd side by one.
const QImage& VideoFile::Encoding::Placed(const QImage& picture) {
  if (picture.size() == size && picture.format() == QImage::Format_RGB32) return picture;
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  if (placed.size() != size) placed = QImage(size, QImage::Format_RGB32);
  placed.fill(QColor::fromRgb(0xFF000000u | kBackgroundColor));
  const int width = std::min(source.width(), size.width());
  for (int y = 0; y < std::min(source.height(), size.height()); ++y)
    std::memcpy(placed.scanLine(y), source.constScanLine(y), static_cast<std::size_t>(width) * 4);
  return placed;
}

// Every packet the encoder has ready goes into the file; none (`sent` null)
// asks for the rest.
void VideoFile::Encoding::Send(const AVFrame* sent) {
  Check(avcodec_send_frame(encoder, sent));
  int received = 0;
  while ((received = avcodec_receive_packet(encoder, packet)) >= 0) {
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    Check(av_interleaved_write_frame(format, packet));
  }
  if (received != AVERROR(EAGAIN) && received != AVERROR_EOF) throw Failed(received);
}

VideoFile::VideoFile(const QString& path, QSize size, int framesPerSecond, int timeScale)
    : encoding_(std::make_unique<Encoding>(path, size)) {
  // The libraries' own reports of their progress are not the user's business; their errors are.
  av_log_set_level(AV_LOG_ERROR);
  const VideoContainer container = VideoContainerOf(path);
  CheckSaveTarget(path);
  encoding_->OpenTemporaryFile();
  encoding_->OpenEncoder(container, framesPerSecond, timeScale);
  encoding_->OpenFile(container);
}

VideoFile::~VideoFile() = default;

void VideoFile::Add(const QImage& picture, std::int64_t time) {
  Encoding& e = *encoding_;
  const QImage& source = e.Placed(picture);
  e.Check(av_frame_make_writable(e.frame));
  const std::uint8_t* const planes[1] = {source.constBits()};
  const int strides[1] = {static_cast<int>(source.bytesPerLine())};
  sws_scale(e.scaler, planes, strides, 0, e.size.height(), e.frame->data, e.frame->linesize);
  e.frame->pts = time;
  e.Send(e.frame);
}

// The target is looked at again just before the rename, so that a node that
// appeared meanwhile is not replaced.
void VideoFile::Finish() {
  Encoding& e = *encoding_;
  e.Send(nullptr);
  e.Check(av_write_trailer(e.format));
  e.Check(avio_closep(&e.format->pb));
  CheckSaveTarget(e.path);
  std::error_code error;
  std::filesystem::rename(e.temporary.fileName().toStdU16String(), e.target.toStdU16String(), error);
  if (error) throw e.Failed(QString::fromLocal8Bit(error.message()));
  e.temporary.setAutoRemove(false);
}

const char* VideoFile::EncoderName() const { return encoding_->encoder->codec->name; }
