// Shared by the browser tests and the benchmark: serve the web build on a free local
// port and open Debian's chromium (found on PATH) through playwright-core.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.json': 'application/json',
};

// Files of `root` only: the path is resolved and must stay inside it.
export function serve(root) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(base, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(await readFile(file));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('No chromium on PATH (scripts/web installs Debian\'s)');
}

export async function launch() {
  return chromium.launch({ executablePath: findChromium(), headless: true,
                           args: process.env.TARVO_CHROMIUM_ARGS !== undefined ? process.env.TARVO_CHROMIUM_ARGS.split(' ').filter(Boolean)
                             : ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
}

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function waitReady(page) {
  await page.waitForFunction(() => window.tarvoReady === true, null, { timeout: 60000 });
}

export function buildDir() {
  return process.env.TARVO_WEB_DIR || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build-web');
}
