; A stand-in IO.SYS for the boot tests: started by the boot loader, it writes
; one line to the first serial port telling what it was handed, then halts.
;
;   IO.SYS started: drive=80 cluster=0002 bpb=0000:7C00 data=0000009F sectors=1234
;
; drive is DL, cluster is DI, bpb is SS:BP, data is the dword at SS:BP-4 and
; the digits after "sectors=" are read from the first bytes of each of the
; four 512-byte sectors the loader must have put in place, so a short or
; misplaced load shows in the line.

        cpu     386
        bits    16
        org     0

COM1    equ     0x3F8

        db      "MZ"                    ; the loader refuses anything else
sector_digit_1  db      "1"
        times   0x200-($-$$) db 0

; The loader jumps to 0070:0200.
entry:
        ; No interrupts from here on: the BIOS flushes its serial console's
        ; pending output on the timer tick, which would land in this line.
        cli
        mov     ax, cs
        mov     ds, ax
        mov     si, msg_started
        call    puts
        mov     si, msg_drive
        call    puts
        mov     eax, edx
        shl     eax, 24
        mov     cx, 2
        call    put_hex
        mov     si, msg_cluster
        call    puts
        mov     ax, di
        shl     eax, 16
        mov     cx, 4
        call    put_hex
        mov     si, msg_bpb
        call    puts
        mov     ax, ss
        shl     eax, 16
        mov     cx, 4
        call    put_hex
        mov     al, ':'
        call    putc
        mov     ax, bp
        shl     eax, 16
        mov     cx, 4
        call    put_hex
        mov     si, msg_data
        call    puts
        mov     eax, [ss:bp-4]
        mov     cx, 8
        call    put_hex
        mov     si, msg_sectors
        call    puts
        mov     al, [sector_digit_1]
        call    putc
        mov     al, [sector_digit_2]
        call    putc
        mov     al, [sector_digit_3]
        call    putc
        mov     al, [sector_digit_4]
        call    putc
        mov     al, 13
        call    putc
        mov     al, 10
        call    putc
halt:
        cli
        hlt
        jmp     halt

; Writes the CX top hex digits of EAX.
put_hex:
        rol     eax, 4
        push    eax
        and     al, 0x0F
        add     al, '0'
        cmp     al, '9'
        jbe     .digit
        add     al, 'A' - '9' - 1
.digit:
        call    putc
        pop     eax
        loop    put_hex
        ret

; Writes the zero-ended text at DS:SI.
puts:
        lodsb
        test    al, al
        jz      .done
        call    putc
        jmp     puts
.done:
        ret

; Writes AL once the transmitter holds no byte.
putc:
        push    dx
        push    ax
        mov     dx, COM1 + 5
.wait:
        in      al, dx
        test    al, 0x20
        jz      .wait
        pop     ax
        mov     dx, COM1
        out     dx, al
        pop     dx
        ret

msg_started     db      "IO.SYS started:", 0
msg_drive       db      " drive=", 0
msg_cluster     db      " cluster=", 0
msg_bpb         db      " bpb=", 0
msg_data        db      " data=", 0
msg_sectors     db      " sectors=", 0

        times   0x400-($-$$) db 0
sector_digit_2  db      "2"
        times   0x600-($-$$) db 0
sector_digit_3  db      "3"
        times   0x7FF-($-$$) db 0
sector_digit_4  db      "4"
