"""Reading the facts of a media file from its own structure, without a decoder:
picture size, sound length, stream kinds. The checker pairs it with a real decode."""

import struct

MP3_BITRATES = {
    (1, 3): [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    (2, 3): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}
MP3_RATES = {1: [44100, 48000, 32000], 2: [22050, 24000, 16000], 25: [11025, 12000, 8000]}


def png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    w, h = struct.unpack(">II", data[16:24])
    if not data.rstrip(b"\x00").endswith(b"IEND\xaeB`\x82"):
        return {"codec": "png", "width": w, "height": h, "error": "truncated PNG"}
    return {"codec": "png", "width": w, "height": h}


def jpeg(data):
    if data[:2] != b"\xff\xd8":
        return None
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return {"codec": "mjpeg", "width": w, "height": h}
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        i += 2 + length
    return {"codec": "mjpeg", "error": "no frame header"}


def mp3(data):
    i = 0
    if data[:3] == b"ID3" and len(data) > 10:
        size = 0
        for b in data[6:10]:
            size = (size << 7) | (b & 0x7F)
        i = 10 + size
    samples = frames = 0
    rate = None
    start = i
    while i + 4 <= len(data):
        b1, b2, b3 = data[i + 1], data[i + 2], data[i + 3]
        if data[i] != 0xFF or (b1 & 0xE0) != 0xE0:
            break
        ver = {3: 1, 2: 2, 0: 25}.get((b1 >> 3) & 3)
        layer = (b1 >> 1) & 3
        br_idx, sr_idx, pad = b2 >> 4, (b2 >> 2) & 3, (b2 >> 1) & 1
        if ver is None or layer != 1 or br_idx in (0, 15) or sr_idx == 3:
            break
        br = MP3_BITRATES[(1 if ver == 1 else 2, 3)][br_idx] * 1000
        rate = MP3_RATES[ver][sr_idx]
        per_frame = 1152 if ver == 1 else 576
        length = (144 if ver == 1 else 72) * br // rate + pad
        if i + length > len(data):
            return {"codec": "mp3", "error": "last frame cut short", "duration": samples / rate}
        i += length
        frames += 1
        samples += per_frame
    if frames == 0:
        return None
    tail = len(data) - i
    if tail > 128 + 16:      # an ID3v1 tag or a little padding may follow
        return {"codec": "mp3", "error": "%d bytes after the last frame" % tail, "duration": samples / rate}
    return {"codec": "mp3", "duration": samples / rate, "sample_rate": rate, "start": start}


def wav(data):
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    i, fmt, size = 12, None, None
    while i + 8 <= len(data):
        cid, clen = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[i + 8:i + 24])
        elif cid == b"data":
            size = min(clen, len(data) - i - 8)
        i += 8 + clen + (clen & 1)
    if not fmt or size is None:
        return {"codec": "wav", "error": "no fmt or data chunk"}
    audio_format, channels, rate, _, block, bits = fmt
    codec = "pcm_s%dle" % bits if audio_format == 1 else "format%d" % audio_format
    return {"codec": codec, "format": "wav", "sample_rate": rate, "channels": channels,
            "duration": size / float(block or 1) / rate}


def amf0(data, i):
    """One AMF0 value at data[i]: (value, next index). Numbers, booleans, texts, objects, arrays."""
    kind = data[i]
    i += 1
    if kind == 0x00:
        return struct.unpack(">d", data[i:i + 8])[0], i + 8
    if kind == 0x01:
        return bool(data[i]), i + 1
    if kind == 0x02:
        n = struct.unpack(">H", data[i:i + 2])[0]
        return data[i + 2:i + 2 + n].decode("utf-8", "replace"), i + 2 + n
    if kind == 0x0C:
        n = struct.unpack(">I", data[i:i + 4])[0]
        return data[i + 4:i + 4 + n].decode("utf-8", "replace"), i + 4 + n
    if kind in (0x03, 0x08):
        if kind == 0x08:
            i += 4
        out = {}
        while i + 3 <= len(data):
            n = struct.unpack(">H", data[i:i + 2])[0]
            if n == 0 and data[i + 2] == 0x09:
                return out, i + 3
            key = data[i + 2:i + 2 + n].decode("utf-8", "replace")
            out[key], i = amf0(data, i + 2 + n)
        raise ValueError("object without its end")
    if kind == 0x0A:
        n = struct.unpack(">I", data[i:i + 4])[0]
        i += 4
        items = []
        for _ in range(n):
            v, i = amf0(data, i)
            items.append(v)
        return items, i
    if kind in (0x05, 0x06):
        return None, i
    raise ValueError("AMF0 type %d" % kind)


def flv(data):
    if data[:3] != b"FLV":
        return None
    i = struct.unpack(">I", data[5:9])[0] + 4
    video = audio = None
    last_ts = 0
    meta = {}
    while i < len(data):
        if i + 11 > len(data):
            return {"codec": "flv", "error": "tag header cut short"}
        kind = data[i]
        size = int.from_bytes(data[i + 1:i + 4], "big")
        ts = int.from_bytes(data[i + 4:i + 7], "big") | (data[i + 7] << 24)
        if i + 11 + size + 4 > len(data):
            return {"codec": "flv", "error": "tag cut short at byte %d" % i}
        body = data[i + 11:i + 11 + size]
        if kind == 9 and body:
            video = {2: "flv1", 7: "h264"}.get(body[0] & 0x0F, "video%d" % (body[0] & 0x0F))
        elif kind == 8 and body:
            audio = {2: "mp3", 10: "aac"}.get(body[0] >> 4, "audio%d" % (body[0] >> 4))
        elif kind == 18 and b"onMetaData" in body[:16] and not meta:
            try:
                name, j = amf0(body, 0)
                value, _ = amf0(body, j)
                meta = value if name == "onMetaData" and isinstance(value, dict) else {}
            except (ValueError, IndexError, struct.error):
                return {"codec": "flv", "error": "metadata cannot be read"}
        last_ts = max(last_ts, ts)
        i += 11 + size + 4
    # the keyframes object: a list of file positions and one of times
    frames = meta.get("keyframes") if isinstance(meta.get("keyframes"), dict) else {}
    index = bool(frames.get("filepositions")) and len(frames.get("filepositions", [])) == len(frames.get("times", []))
    return {"codec": "flv", "format": "flv", "streams": [s for s in (video, audio) if s],
            "duration": last_ts / 1000.0, "keyframe_index": index, "metadata": meta}


def probe(path):
    with open(path, "rb") as f:
        data = f.read()
    for reader in (png, jpeg, flv, wav, mp3):
        info = reader(data)
        if info is not None:
            return info
    return {"codec": None, "error": "unknown format"}
