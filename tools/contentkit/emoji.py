"""Colour emoji pictures taken straight from the CBDT/CBLC tables of Noto Color
Emoji: each glyph there is a PNG, so no renderer has to understand colour fonts."""

import struct

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


class EmojiFont:
    def __init__(self, path=FONT):
        with open(path, "rb") as f:
            self.data = f.read()
        self.tables = self._tables()
        self.cmap = self._cmap()
        self.locations = self._cblc()

    def _tables(self):
        num = struct.unpack_from(">H", self.data, 4)[0]
        tables = {}
        for i in range(num):
            tag, _, off, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            tables[tag.decode("latin-1")] = (off, length)
        return tables

    def _cmap(self):
        base = self.tables["cmap"][0]
        _, n = struct.unpack_from(">HH", self.data, base)
        best = None
        for i in range(n):
            pid, eid, off = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            fmt = struct.unpack_from(">H", self.data, base + off)[0]
            if fmt == 12:
                best = base + off
                break
            if fmt == 4 and best is None:
                best = base + off
        mapping = {}
        fmt = struct.unpack_from(">H", self.data, best)[0]
        if fmt == 12:
            ngroups = struct.unpack_from(">I", self.data, best + 12)[0]
            for g in range(ngroups):
                start, end, gid = struct.unpack_from(">III", self.data, best + 16 + 12 * g)
                for c in range(start, end + 1):
                    mapping[c] = gid + c - start
        else:
            segx2 = struct.unpack_from(">H", self.data, best + 6)[0]
            seg = segx2 // 2
            ends = struct.unpack_from(">%dH" % seg, self.data, best + 14)
            starts = struct.unpack_from(">%dH" % seg, self.data, best + 16 + segx2)
            deltas = struct.unpack_from(">%dh" % seg, self.data, best + 16 + 2 * segx2)
            ro_pos = best + 16 + 3 * segx2
            ros = struct.unpack_from(">%dH" % seg, self.data, ro_pos)
            for s in range(seg):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF:
                        continue
                    if ros[s] == 0:
                        gid = (c + deltas[s]) & 0xFFFF
                    else:
                        p = ro_pos + 2 * s + ros[s] + 2 * (c - starts[s])
                        gid = struct.unpack_from(">H", self.data, p)[0]
                        if gid:
                            gid = (gid + deltas[s]) & 0xFFFF
                    if gid:
                        mapping[c] = gid
        return mapping

    def _cblc(self):
        cblc = self.tables["CBLC"][0]
        cbdt = self.tables["CBDT"][0]
        nsizes = struct.unpack_from(">I", self.data, cblc + 4)[0]
        locations = {}
        best_ppem = -1
        for s in range(nsizes):
            rec = cblc + 8 + 48 * s
            arr_off, _, nsub, _ = struct.unpack_from(">IIII", self.data, rec)
            ppem = self.data[rec + 44]
            if ppem < best_ppem:
                continue
            best_ppem = ppem
            locations = {}
            arr = cblc + arr_off
            for k in range(nsub):
                first, last, add = struct.unpack_from(">HHI", self.data, arr + 8 * k)
                sub = arr + add
                ifmt, imgfmt, img_off = struct.unpack_from(">HHI", self.data, sub)
                body = sub + 8
                if ifmt in (1, 3):
                    width, code = (4, ">I") if ifmt == 1 else (2, ">H")
                    offs = [struct.unpack_from(code, self.data, body + width * i)[0]
                            for i in range(last - first + 2)]
                    for g in range(first, last + 1):
                        a, b = offs[g - first], offs[g - first + 1]
                        if b > a:
                            locations[g] = (imgfmt, cbdt + img_off + a, b - a)
                elif ifmt == 2:
                    size = struct.unpack_from(">I", self.data, body)[0]
                    for g in range(first, last + 1):
                        locations[g] = (imgfmt, cbdt + img_off + size * (g - first), size)
                elif ifmt == 4:
                    n = struct.unpack_from(">I", self.data, body)[0]
                    pairs = [struct.unpack_from(">HH", self.data, body + 4 + 4 * i) for i in range(n + 1)]
                    for i in range(n):
                        g, a = pairs[i]
                        locations[g] = (imgfmt, cbdt + img_off + a, pairs[i + 1][1] - a)
                elif ifmt == 5:
                    size = struct.unpack_from(">I", self.data, body)[0]
                    n = struct.unpack_from(">I", self.data, body + 12)[0]
                    gids = struct.unpack_from(">%dH" % n, self.data, body + 16)
                    for i, g in enumerate(gids):
                        locations[g] = (imgfmt, cbdt + img_off + size * i, size)
        return locations

    def png(self, text):
        """PNG bytes of the emoji for the first code point of text."""
        cp = ord(text[0])
        gid = self.cmap.get(cp)
        if gid is None or gid not in self.locations:
            raise KeyError("no colour glyph for U+%04X" % cp)
        fmt, pos, _ = self.locations[gid]
        if fmt == 17:
            n = struct.unpack_from(">I", self.data, pos + 5)[0]
            return self.data[pos + 9:pos + 9 + n]
        if fmt == 18:
            n = struct.unpack_from(">I", self.data, pos + 8)[0]
            return self.data[pos + 12:pos + 12 + n]
        if fmt == 19:
            n = struct.unpack_from(">I", self.data, pos)[0]
            return self.data[pos + 4:pos + 4 + n]
        raise KeyError("unsupported bitmap format %d" % fmt)
