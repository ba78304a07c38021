// Reads the PNG screenshots Chromium takes (8 bits a channel, RGB or RGBA, not interlaced)
// into { width, height, pixel(x, y) -> [r, g, b] }.
'use strict';

const zlib = require('zlib');

function decode(buffer) {
    if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let width = 0,
        height = 0,
        channels = 0;
    const data = [];
    for (let at = 8; at < buffer.length;) {
        const length = buffer.readUInt32BE(at);
        const type = buffer.toString('latin1', at + 4, at + 8);
        const body = buffer.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8],
                colour = body[9],
                interlace = body[12];
            channels = { 2: 3, 6: 4 }[colour];
            if (depth !== 8 || !channels || interlace)
                throw new Error(`PNG of depth ${depth}, colour type ${colour}: not read here`);
        } else if (type === 'IDAT') {
            data.push(body);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const out = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = out.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? out.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? row[i - channels] : 0;
            const b = up[i];
            const c = i >= channels ? up[i - channels] : 0;
            let v = line[i];
            if (filter === 1) v += a;
            else if (filter === 2) v += b;
            else if (filter === 3) v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c,
                    pa = Math.abs(p - a),
                    pb = Math.abs(p - b),
                    pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            row[i] = v & 0xff;
        }
    }
    return {
        width,
        height,
        pixel(x, y) {
            const i = Math.round(y) * stride + Math.round(x) * channels;
            return [out[i], out[i + 1], out[i + 2]];
        },
    };
}

module.exports = { decode };
