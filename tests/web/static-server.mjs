// Serves a folder of static files on the loopback address, at a free port; paths cannot leave it.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml" };

// Resolves to the running server; its URL is `http://127.0.0.1:${server.address().port}/`.
// headers: extra response headers, such as a host's Cache-Control, for every file.
export async function serveFolder(folder, headers = {}) {
  const server = createServer(async (request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (path.split(/[/\\]/).includes("..")) {
      response.writeHead(400);
      response.end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    try {
      const file = join(folder, path);
      const body = await readFile(file);
      const modified = (await stat(file)).mtime.toUTCString();
      response.writeHead(200, { "Content-Type": types[extname(path)] || "application/octet-stream",
        "Last-Modified": modified, ...headers });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return server;
}
