"""Standard MIDI files for the render checks: a strict reader and a small writer."""

import struct


class MidiFileError(Exception):
    pass


def _read_vlq(data, pos):
    value = 0
    for count in range(4):
        if pos >= len(data):
            raise MidiFileError("variable-length number runs past the track")
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos
    raise MidiFileError("variable-length number longer than four bytes")


def _write_vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


CHANNEL_MESSAGE_LENGTHS = {0x8: 3, 0x9: 3, 0xA: 3, 0xB: 3, 0xC: 2, 0xD: 2, 0xE: 3}


def read(path):
    """Returns (format, division, tracks); a track is a list of (tick, kind, bytes)
    with kind "midi", "meta" (bytes = type + data) or "sysex"."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd" or len(data) < 14:
        raise MidiFileError("no MThd header")
    header_length, file_format, track_count, division = struct.unpack(">IHHH", data[4:14])
    if header_length != 6:
        raise MidiFileError("header length %d" % header_length)
    pos = 8 + header_length
    tracks = []
    for _ in range(track_count):
        if data[pos:pos + 4] != b"MTrk":
            raise MidiFileError("missing MTrk at byte %d" % pos)
        (length,) = struct.unpack(">I", data[pos + 4:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise MidiFileError("track runs past the end of the file")
        tracks.append(_read_track(body))
        pos += 8 + length
    if pos != len(data):
        raise MidiFileError("%d bytes after the last track" % (len(data) - pos))
    return file_format, division, tracks


def _read_track(body):
    events, pos, tick, running = [], 0, 0, None
    ended = False
    while pos < len(body):
        if ended:
            raise MidiFileError("events after the end of track")
        delta, pos = _read_vlq(body, pos)
        tick += delta
        status = body[pos]
        if status == 0xFF:
            meta_type = body[pos + 1]
            length, pos = _read_vlq(body, pos + 2)
            events.append((tick, "meta", bytes([meta_type]) + body[pos:pos + length]))
            pos += length
            ended = meta_type == 0x2F
        elif status in (0xF0, 0xF7):
            length, pos = _read_vlq(body, pos + 1)
            events.append((tick, "sysex", body[pos:pos + length]))
            pos += length
        else:
            if status & 0x80:
                running = status
                pos += 1
            elif running is None:
                raise MidiFileError("data byte without a status")
            size = CHANNEL_MESSAGE_LENGTHS[running >> 4] - 1
            data_bytes = body[pos:pos + size]
            if len(data_bytes) != size or any(b & 0x80 for b in data_bytes):
                raise MidiFileError("bad channel message at tick %d" % tick)
            events.append((tick, "midi", bytes([running]) + data_bytes))
            pos += size
    if not ended:
        raise MidiFileError("track without an end-of-track event")
    return events


def write(path, division, events):
    """One-track (format 0) file from (tick, message bytes) pairs in time order."""
    body, last = b"", 0
    for tick, message in sorted(events, key=lambda e: e[0]):
        body += _write_vlq(tick - last) + bytes(message)
        last = tick
    body += b"\x00\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, division))
        f.write(b"MTrk" + struct.pack(">I", len(body)) + body)
