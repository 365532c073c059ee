// Serves a folder on a loopback port, as any static host would: no server-side code.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Resolves to { url, origin, serve(folder), close() } once the folder is served at `url`: the origin
// with `prefix`, a folder of the site ('/' for its top). serve() serves another folder from then on,
// as a new deployment would.
export function serveFolder(folder, prefix = '/') {
  let served = folder;
  const server = createServer(async (request, response) => {
    const whole = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const path = whole.startsWith(prefix) ? whole.slice(prefix.length - 1).replace(/^(\.\.[/\\])+/, '') : null;
    try {
      if (path === null) throw new Error('outside the folder');
      const body = await readFile(join(served, path.endsWith('/') ? `${path}index.html` : path));
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      // A page of its own, not the browser's error page: the site's origin, for a test to look from.
      response.writeHead(404, { 'Content-Type': kTypes['.html'] }).end('<!doctype html><title>Not found</title>');
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const origin = `http://127.0.0.1:${server.address().port}`;
      resolve({
        url: `${origin}${prefix}`,
        origin,
        serve: (another) => { served = another; },
        close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
      });
    });
  });
}
