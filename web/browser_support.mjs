// What the browser test stands on: the page served by web/serve.py from a folder of its own (so a
// test can deploy a new build into it), behind a loopback proxy that counts the bytes sent to the
// browser and can cut one file's download short; and a reader for the screenshots' PNG pictures.
import { spawn } from 'node:child_process';
import http from 'node:http';
import path from 'node:path';
import { inflateSync } from 'node:zlib';

const here = path.dirname(new URL(import.meta.url).pathname);

// Starts serve.py on `folder` and a proxy before it. `proxy.bytes` counts what went to the browser
// (status lines, headers and bodies); after `proxy.cut(name)` every answer for that file stops half
// way with the connection dropped, until `proxy.uncut()`; `proxy.requests` lists what was asked.
export async function servePage(folder) {
  const python = spawn('/usr/bin/python3', [path.join(here, 'serve.py'), folder, '0'],
    { env: { ...process.env, STACKFOLD_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    python.stdout.on('data', (d) => {
      text += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve(Number(m[1]));
    });
    python.on('exit', (code) => reject(new Error(`serve.py ended with ${code}`)));
  });
  const cuts = new Set();
  const proxy = {
    bytes: 0, requests: [], inFlight: 0, lastActivity: Date.now(),
    cut(name) { cuts.add(name); },
    uncut() { cuts.clear(); },
  };
  const server = http.createServer((request, response) => {
    proxy.inFlight++;
    proxy.lastActivity = Date.now();
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1);
    const upstream = http.request({ host: '127.0.0.1', port, path: request.url, method: request.method,
      headers: request.headers }, (answer) => {
      proxy.requests.push({ name, status: answer.statusCode, encoding: answer.headers['content-encoding'] });
      const head = `HTTP/1.1 ${answer.statusCode} ${answer.statusMessage}\r\n` +
        answer.rawHeaders.map((h, i) => (i % 2 ? `${h}\r\n` : `${h}: `)).join('') + '\r\n';
      proxy.bytes += head.length;
      response.writeHead(answer.statusCode, answer.statusMessage, answer.rawHeaders);
      const cut = cuts.has(name) && answer.statusCode === 200;
      const length = Number(answer.headers['content-length'] || 0);
      let sent = 0;
      answer.on('data', (chunk) => {
        if (cut && sent + chunk.length > length / 2) {
          answer.destroy();
          response.socket?.destroy();
          return;
        }
        sent += chunk.length;
        proxy.bytes += chunk.length;
        response.write(chunk);
      });
      answer.on('end', () => response.end());
      answer.on('close', () => { proxy.inFlight--; proxy.lastActivity = Date.now(); });
    });
    upstream.on('error', () => { proxy.inFlight--; response.destroy(); });
    request.pipe(upstream);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  proxy.url = `http://127.0.0.1:${server.address().port}/`;
  proxy.close = () => { server.close(); python.kill(); };
  // Resolves once nothing has been asked or sent for `quietMs`.
  proxy.quiet = async (quietMs = 700, seconds = 30) => {
    const end = Date.now() + seconds * 1000;
    while (proxy.inFlight > 0 || Date.now() - proxy.lastActivity < quietMs) {
      if (Date.now() > end) throw new Error(`the network stayed busy for ${seconds} s`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  return proxy;
}

// An 8-bit, non-interlaced PNG (as screenshots are) as {width, height, channels, data}.
export function readPng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const kind = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[body[9]];
      if (body[8] !== 8 || body[12] !== 0 || !channels) throw new Error('an unexpected PNG format');
    } else if (kind === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const data = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? data[y * stride + x - channels] : 0;
      const up = y > 0 ? data[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? data[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += left;
      else if (filter === 2) v += up;
      else if (filter === 3) v += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        v += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      data[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, data };
}

// The share of pixels whose colour differs by more than `tolerance` in some channel.
export function differingShare(a, b, tolerance = 40) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let c = 0; c < 3; c++) {
      if (Math.abs(a.data[i * a.channels + c] - b.data[i * b.channels + c]) > tolerance) { differing++; break; }
    }
  }
  return differing / (a.width * a.height);
}

// The share of pixels of the picture's most common colour (a blank canvas is nearly all one colour).
export function plainShare(picture) {
  const counts = new Map();
  for (let i = 0; i < picture.width * picture.height; i++) {
    const o = i * picture.channels;
    const key = (picture.data[o] >> 3) << 10 | (picture.data[o + 1] >> 3) << 5 | (picture.data[o + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return Math.max(...counts.values()) / (picture.width * picture.height);
}
